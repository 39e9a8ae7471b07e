// Reading the command line: options, Qt's own options, and the files and folders it names,
// down to the window's list, all without starting the program.

#include "app/command_line.h"
#include "support/files.h"
#include "support/test_limits.h"
#include "ui/encoder_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Qt Test calls each _data method first, then runs the method of the same name once per row, with
// QFETCH reading the columns by name and type. The first three pairs test the parser and what it
// leaves for Qt, the fourth turns operands into paths, and the last test runs the whole chain into
// a window.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void qt_reads_only_the_options_data();
    void qt_reads_only_the_options();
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
    // The offending option as typed, empty unless the action is usage_error. Operands are expected
    // only with run; the other actions leave them empty.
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
    // An unknown option does not end the reading, since a later --help still has to be found.
    QTest::newRow("help wins over an earlier unknown option")
        << QStringList{"--bogus", "--help"} << Action::show_help << QStringList{} << QString();
    // With two unknown options, the first one is reported.
    QTest::newRow("unknown long option") << QStringList{"a.mp3", "--bogus", "--other"}
                                         << Action::usage_error << QStringList{} << "--bogus";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << Action::usage_error << QStringList{} << "-x";
    // Qt's options are taken with one dash or two, as --display below shows, but the program's own
    // long options need both.
    QTest::newRow("-version is not --version")
        << QStringList{"-version"} << Action::usage_error << QStringList{} << "-version";
    // An option that takes a value swallows the next argument, so "offscreen", "fusion", ":1" and
    // "T" are not operands. -reverse takes none, and -stylesheet=s.qss carries its own, so the
    // argument after each is read afresh.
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
    // A missing value is no usage error here, and a.mp3 is still run.
    QTest::newRow("Qt option without its value at the end")
        << QStringList{"a.mp3", "-style"} << Action::run << QStringList{"a.mp3"} << QString();
    QTest::newRow("macOS process serial number")
        << QStringList{"-psn_0_12345", "a.mp3"} << Action::run << QStringList{"a.mp3"} << QString();
    // Only the -- itself disappears. The --help after it must not change the action, and -platform
    // must not swallow the dash.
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

    // The parser expects the program's name first, as in argv, and must not return it as an
    // operand.
    const CommandLine parsed =
        parse_command_line(QStringList{QStringLiteral("/usr/bin/quillmoth")} + arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.operands, operands);
    QCOMPARE(parsed.error, error);
}

void TestCommandLine::qt_reads_only_the_options_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<QStringList>("for_qt");    // likewise

    QTest::newRow("no end of options")
        << QStringList{"-style", "fusion", "a.mp3"} << QStringList{"-style", "fusion", "a.mp3"};
    // If Qt saw the part after --, it would take "nonexistent" as its platform in place of
    // "offscreen".
    QTest::newRow("files named like Qt's options after --")
        << QStringList{"-platform", "offscreen", "--", "-platform", "nonexistent"}
        << QStringList{"-platform", "offscreen"};
    // The first -- is the value of -title, so the cut comes at the second. Cutting at the first --
    // found would lose a.mp3 and leave -title without its value.
    QTest::newRow("-- as an option's value, then the real one")
        << QStringList{"-title", "--", "a.mp3", "--", "-reverse"}
        << QStringList{"-title", "--", "a.mp3"};
}

void TestCommandLine::qt_reads_only_the_options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, for_qt);

    // Both lists get the name, because the result for Qt must keep argv[0].
    arguments.prepend(QStringLiteral("quillmoth"));
    for_qt.prepend(QStringLiteral("quillmoth"));
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.append(QFile::encodeName(argument));
    // These are bare pointers into bytes, so that list is filled first and must stay alive and
    // unchanged while argv is in use.
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());

    const std::vector<char*> given =
        arguments_for_qt(static_cast<int>(argv.size()), argv.data(), parse_command_line(arguments));
    QVERIFY(!given.empty());
    // Like argv in main, the result must end with a null pointer. It is checked before the loop,
    // which stops one short of it.
    QCOMPARE(given.back(), nullptr);
    QStringList read;
    for (size_t i = 0; i + 1 < given.size(); ++i)
        read.append(QFile::decodeName(given[i]));
    QCOMPARE(read, for_qt);
}

void TestCommandLine::reads_what_decides_the_window_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<bool>("new_instance");
    // An empty string stands for an option that was not given, because value() returns one for a
    // key that is absent.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("operands");

    QTest::newRow("nothing") << QStringList{"a.mp3"} << false << QString() << QString()
                             << QStringList{"a.mp3"};
    QTest::newRow("a window of its own") << QStringList{"a.mp3", "--new-instance"} << true
                                         << QString() << QString() << QStringList{"a.mp3"};
    // Both spellings are stored under the name without dashes, so --display is found as "display".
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
    // Operands are resolved from the work folder, so "b.wav" means work/b.wav. The scratch
    // folder's path is known only at run time, so "{root}" holds its place in absolute operands.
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
    // Joined to the working folder, an empty name would give that folder, which exists, so it has
    // to be refused rather than listed.
    QTest::newRow("empty argument")
        << QStringList{""} << QStringList{}
        << QStringList{"quillmoth: skipping '': no such file or folder"};
    // The window reads folders, on a thread of its own.
    QTest::newRow("folders go through as folders")
        << QStringList{"album/", "a.mp3", "empty"}
        << QStringList{"work/album", "work/a.mp3", "work/empty"} << QStringList{};
    // "link" leads to other/inner, so "link/.." is "other", as the system climbs; "work/x.mp4"
    // is what folding the text would wrongly pick.
    QTest::newRow(".. climbs from a link's target")
        << QStringList{"link/../x.mp4", "{root}/work/link/../only.mp4", "link/../x-link.mp4"}
        << QStringList{"other/x.mp4", "other/only.mp4", "other/x-link.mp4"} << QStringList{};
    // The link leads to other/inner, whose parent is other. Folding the text would give work
    // instead.
    QTest::newRow("folder reached by .. from a link's target")
        << QStringList{"link/.."} << QStringList{"other"} << QStringList{};
    // Links in the folder part are followed, but the last name is kept: album-link/.. leads to
    // work, while a-link.mp3 does not become a.mp3. Both operands end as the same path and both
    // stay, so duplicates are not merged.
    QTest::newRow("a file's own link keeps its name")
        << QStringList{"a-link.mp3", "album-link/../a-link.mp3"}
        << QStringList{"work/a-link.mp3", "work/a-link.mp3"} << QStringList{};
    // Tidying the text would drop the slash or the dot and accept the file. The complaint quotes
    // the operand unchanged, ending included.
    QTest::newRow("a file is not a folder")
        << QStringList{"a.mp3/", "a.mp3/.", "b.wav"} << QStringList{"work/b.wav"}
        << QStringList{"quillmoth: skipping 'a.mp3/': no such file or folder",
                       "quillmoth: skipping 'a.mp3/.': no such file or folder"};
    // The name as the program gets it from the command line: the byte that is not UTF-8 has
    // become U+FFFD.
    const QString undecodable = QFile::decodeName("caf\xe9.wav");
    // A file with the original bytes does exist, but the decoded name can no longer lead to it.
    // That calls for its own message, not "no such file or folder".
    QTest::newRow("name not valid in the system's encoding")
        << QStringList{undecodable, "a.mp3"} << QStringList{"work/a.mp3"}
        << QStringList{"quillmoth: skipping '" + undecodable +
                       "': its name is not valid in the system's encoding"};
}

void TestCommandLine::resolves_operands()
{
    QFETCH(QStringList, operands);
    QFETCH(QStringList, files);
    QFETCH(QStringList, complaints);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Real, so that a path the system resolved and one kept as text begin alike.
    const QString root = QFileInfo(temp.path()).canonicalFilePath();
    // x.mp4 lies in both work and other, so a wrong climb would find a file without any complaint
    // and show only in the compared path. only.mp4 lies just in other, so there a wrong climb
    // finds nothing.
    QVERIFY(make_tree(root,
                      {"work/a.mp3", "work/b.wav", "work/notes.txt", "work/album/01.flac",
                       "work/album/cd2/01.flac", "work/album/booklet.pdf", "work/empty/readme.txt",
                       "work/x.mp4", "other/inner/", "other/x.mp4", "other/only.mp4"}));
    // The row with "sub/../b.wav" passes through this folder.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/work/sub")));
    // A relative target counts from the folder that holds the link: work/link leads to
    // other/inner, and x-link.mp4, placed in other, leads to other/x.mp4.
    for (const auto& [link, target] :
         {std::pair{"link", "../other/inner"}, std::pair{"a-link.mp3", "a.mp3"},
          std::pair{"album-link", "album"}, std::pair{"../other/x-link.mp4", "x.mp4"}}) {
        const QByteArray at = QFile::encodeName(root + QStringLiteral("/work/") + link);
        QVERIFY(::symlink(target, at.constData()) == 0);
    }
    // Made from bytes: the name has no spelling in Qt's strings.
    const QByteArray cafe = QFile::encodeName(root) + "/work/caf\xe9.wav";
    // Only the name matters, so the file is created empty and closed at once. O_EXCL makes the
    // test fail if the name is already there.
    const int fd = ::open(cafe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    // Nor can the temporary folder remove it.
    const auto remove_cafe = qScopeGuard([&] { ::unlink(cafe.constData()); });

    // QFETCH gave this run its own copies, so changing them leaves the table's rows alone.
    for (QString& operand : operands)
        operand.replace(QLatin1String("{root}"), root);
    for (QString& file : files)
        file.prepend(root + u'/');
    // The second argument serves as the working folder, so the test never has to change the
    // process's own.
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

    // "nowhere.mp3" does not exist and must drop out without disturbing its neighbours, and
    // "clips" stands between two files to test the order.
    const CommandLine parsed = parse_command_line(
        {QStringLiteral("quillmoth"), QStringLiteral("-style"), QStringLiteral("fusion"),
         QStringLiteral("z.mp3"), QStringLiteral("nowhere.mp3"), QStringLiteral("clips"),
         QStringLiteral("a.wav")});
    QCOMPARE(parsed.action, CommandLine::Action::run);
    const InputFiles inputs = resolve_input_files(parsed.operands, root);

    EncoderWindow window;
    window.add_input_files(inputs.files);
    const auto* file_list = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    // findChild returns null if the object name or type does not match, and the lambda below uses
    // the pointer unchecked.
    QVERIFY(file_list);
    const auto listed = [file_list] {
        QStringList texts;
        for (int row = 0; row < file_list->count(); ++row)
            texts.append(file_list->item(row)->text());
        return texts;
    };
    // The folder is read on another thread, so the list is read again until it matches or WAIT_MS
    // runs out. The files of clips must take the folder's place, ahead of a.wav, with 1.mkv before
    // 2.mkv although 2.mkv was named first to make_tree, and x.txt left out.
    QTRY_COMPARE_WITH_TIMEOUT(listed(),
                              QStringList({root + "/z.mp3", root + "/clips/1.mkv",
                                           root + "/clips/2.mkv", root + "/a.wav"}),
                              WAIT_MS);
}

// Unlike the guiless main of the cancel test, this one creates an application object that widgets
// can use, which the window test needs.
QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
