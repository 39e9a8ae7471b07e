// Reading the command line: options, Qt's own options, and the files and folders it names,
// down to the window's list, all without starting the program.

#include "command_line.h"
#include "encoder_window.h"
#include "file_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void reads_what_decides_the_window_data();
    void reads_what_decides_the_window();
    void resolves_operands_data();
    void resolves_operands();
    void window_lists_the_files_in_order();
};

void TestCommandLine::parses_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing") << QStringList{} << Action::run << QStringList{} << QString();
    QTest::newRow("files in order") << QStringList{"b.mp3", "a b.wav", "dir/"} << Action::run
                                    << QStringList{"b.mp3", "a b.wav", "dir/"} << QString();
    QTest::newRow("help") << QStringList{"--help"} << Action::show_help << QStringList{}
                          << QString();
    QTest::newRow("short help among files")
        << QStringList{"a.mp3", "-h", "b.mp3"} << Action::show_help << QStringList{} << QString();
    QTest::newRow("version") << QStringList{"x.mp3", "--version"} << Action::show_version
                             << QStringList{} << QString();
    QTest::newRow("first of help and version wins")
        << QStringList{"--version", "--help"} << Action::show_version << QStringList{} << QString();
    QTest::newRow("help wins over an earlier unknown option")
        << QStringList{"--bogus", "--help"} << Action::show_help << QStringList{} << QString();
    QTest::newRow("unknown long option") << QStringList{"a.mp3", "--bogus", "--other"}
                                         << Action::usage_error << QStringList{} << "--bogus";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << Action::usage_error << QStringList{} << "-x";
    QTest::newRow("-version is not --version")
        << QStringList{"-version"} << Action::usage_error << QStringList{} << "-version";
    QTest::newRow("Qt options and their values are not files")
        << QStringList{"-platform",
                       "offscreen",
                       "a.mp3",
                       "-style",
                       "fusion",
                       "--display",
                       ":1",
                       "-reverse",
                       "-stylesheet=s.qss",
                       "-qwindowtitle",
                       "T",
                       "b.mp3"}
        << Action::run << QStringList{"a.mp3", "b.mp3"} << QString();
    QTest::newRow("Qt option without its value at the end")
        << QStringList{"a.mp3", "-style"} << Action::run << QStringList{"a.mp3"} << QString();
    QTest::newRow("macOS process serial number")
        << QStringList{"-psn_0_12345", "a.mp3"} << Action::run << QStringList{"a.mp3"} << QString();
    QTest::newRow("after -- everything is a file")
        << QStringList{"a.mp3", "--", "--help", "-platform", "-"} << Action::run
        << QStringList{"a.mp3", "--help", "-platform", "-"} << QString();
    QTest::newRow("lone dash is a file")
        << QStringList{"-"} << Action::run << QStringList{"-"} << QString();
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QStringList, operands);
    QFETCH(QString, error);

    const CommandLine parsed =
        parse_command_line(QStringList{QStringLiteral("/usr/bin/quillmoth")} + arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.operands, operands);
    QCOMPARE(parsed.error, error);
}

void TestCommandLine::reads_what_decides_the_window_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<bool>("new_instance");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("operands");

    QTest::newRow("nothing") << QStringList{"a.mp3"} << false << QString() << QString()
                             << QStringList{"a.mp3"};
    QTest::newRow("a window of its own") << QStringList{"a.mp3", "--new-instance"} << true
                                         << QString() << QString() << QStringList{"a.mp3"};
    QTest::newRow("Qt's platform and display, in either spelling")
        << QStringList{"-platform", "xcb", "--display", ":3", "b.mp3"} << false << "xcb"
        << ":3" << QStringList{"b.mp3"};
    QTest::newRow("the last display given wins") << QStringList{"-display", ":3", "-display", ":4"}
                                                 << false << QString() << ":4" << QStringList{};
    QTest::newRow("after -- they are files")
        << QStringList{"--", "--new-instance", "-display", ":3"} << false << QString() << QString()
        << QStringList{"--new-instance", "-display", ":3"};
}

void TestCommandLine::reads_what_decides_the_window()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, new_instance);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QStringList, operands);

    const CommandLine parsed =
        parse_command_line(QStringList{QStringLiteral("quillmoth")} + arguments);
    QCOMPARE(parsed.action, CommandLine::Action::run);
    QCOMPARE(parsed.new_instance, new_instance);
    QCOMPARE(parsed.qt_values.value(QStringLiteral("platform")), platform);
    QCOMPARE(parsed.qt_values.value(QStringLiteral("display")), display);
    QCOMPARE(parsed.operands, operands);
}

void TestCommandLine::resolves_operands_data()
{
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QStringList>("files");      // below the scratch folder
    QTest::addColumn<QStringList>("complaints"); // "%1" is the operand as given

    QTest::newRow("relative and absolute, in the order given")
        << QStringList{"b.wav", "{root}/work/a.mp3", "./notes.txt"}
        << QStringList{"work/b.wav", "work/a.mp3", "work/notes.txt"} << QStringList{};
    QTest::newRow("dot steps folded") << QStringList{"../work/./a.mp3", "sub/../b.wav"}
                                      << QStringList{"work/a.mp3", "work/b.wav"} << QStringList{};
    QTest::newRow("missing file skipped, the rest kept")
        << QStringList{"a.mp3", "gone.mp3", "b.wav"} << QStringList{"work/a.mp3", "work/b.wav"}
        << QStringList{"quillmoth: skipping 'gone.mp3': no such file or folder"};
    QTest::newRow("empty argument")
        << QStringList{""} << QStringList{}
        << QStringList{"quillmoth: skipping '': no such file or folder"};
    QTest::newRow("folder brings its media files")
        << QStringList{"album", "a.mp3"}
        << QStringList{"work/album/01.flac", "work/album/cd2/01.flac", "work/a.mp3"}
        << QStringList{};
    QTest::newRow("folder without media")
        << QStringList{"empty", "a.mp3"} << QStringList{"work/a.mp3"}
        << QStringList{"quillmoth: skipping 'empty': no media files in this folder"};
}

void TestCommandLine::resolves_operands()
{
    QFETCH(QStringList, operands);
    QFETCH(QStringList, files);
    QFETCH(QStringList, complaints);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, {"work/a.mp3", "work/b.wav", "work/notes.txt", "work/album/01.flac",
                             "work/album/cd2/01.flac", "work/album/booklet.pdf",
                             "work/empty/readme.txt"}));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/work/sub")));

    for (QString& operand : operands)
        operand.replace(QLatin1String("{root}"), root);
    for (QString& file : files)
        file.prepend(root + u'/');
    const InputFiles resolved = resolve_input_files(operands, root + QStringLiteral("/work"));
    QCOMPARE(resolved.files, files);
    QCOMPARE(resolved.complaints, complaints);
}

void TestCommandLine::window_lists_the_files_in_order()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, {"z.mp3", "a.wav", "clips/2.mkv", "clips/1.mkv", "clips/x.txt"}));

    const CommandLine parsed = parse_command_line(
        {QStringLiteral("quillmoth"), QStringLiteral("-style"), QStringLiteral("fusion"),
         QStringLiteral("z.mp3"), QStringLiteral("nowhere.mp3"), QStringLiteral("clips"),
         QStringLiteral("a.wav")});
    QCOMPARE(parsed.action, CommandLine::Action::run);
    const InputFiles inputs = resolve_input_files(parsed.operands, root);

    EncoderWindow window;
    window.add_input_files(inputs.files);
    const auto* file_list = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    QVERIFY(file_list);
    QStringList listed;
    for (int row = 0; row < file_list->count(); ++row)
        listed.append(file_list->item(row)->text());
    QCOMPARE(listed, QStringList({root + "/z.mp3", root + "/clips/1.mkv", root + "/clips/2.mkv",
                                  root + "/a.wav"}));
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
