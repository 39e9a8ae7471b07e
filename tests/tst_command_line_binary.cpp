// The real program with arguments: help and version with neither display nor FFmpeg, a usage
// error, and files named on the command line under an X server, with Qt's own options mixed in
// and files named like them after "--".

#include "support/test_limits.h"
#include "support/xvfb_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct Outcome
{
    int exit_code = -1;
    QString out;
    QString err;
};

// An environment without a display or a platform choice, and with no FFmpeg on the PATH.
QProcessEnvironment bare_environment(const QString& home, const QString& empty_bin)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("PATH"), empty_bin);
    return environment;
}

} // namespace

class TestCommandLineBinary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void answers_without_display_or_ffmpeg_data();
    void answers_without_display_or_ffmpeg();
    void files_on_the_command_line();

private:
    Outcome run_to_end(const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> temp;
    QString home;
    QString empty_bin;
};

void TestCommandLineBinary::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    home = temp->filePath(QStringLiteral("home"));
    empty_bin = temp->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(empty_bin));
}

Outcome TestCommandLineBinary::run_to_end(const QStringList& arguments)
{
    QProcess program;
    program.setProcessEnvironment(bare_environment(home, empty_bin));
    program.start(QStringLiteral(QUILLMOTH_BINARY), arguments);
    Outcome outcome;
    // A program that waits for a dialog instead of answering is killed here and fails below.
    if (!program.waitForFinished(WAIT_MS)) {
        program.kill();
        program.waitForFinished(5000);
    }
    if (program.exitStatus() == QProcess::NormalExit)
        outcome.exit_code = program.exitCode();
    outcome.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(program.readAllStandardError());
    return outcome;
}

void TestCommandLineBinary::answers_without_display_or_ffmpeg_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("out_start");
    QTest::addColumn<QString>("err_start");

    const QString usage = QStringLiteral("Usage: quillmoth [OPTION]... [FILE]...\n");
    const QString version = QStringLiteral("Quillmoth " QUILLMOTH_VERSION "\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h after a file") << QStringList{"a.mp3", "-h"} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("unknown option") << QStringList{"a.mp3", "--frobnicate"} << 2 << QString()
                                    << "quillmoth: unknown option '--frobnicate'\n" + usage;
}

void TestCommandLineBinary::answers_without_display_or_ffmpeg()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exit_code);
    QFETCH(QString, out_start);
    QFETCH(QString, err_start);

    const Outcome outcome = run_to_end(arguments);
    QVERIFY2(
        outcome.exit_code == exit_code,
        qPrintable(QStringLiteral("exit %1, stderr:\n%2").arg(outcome.exit_code).arg(outcome.err)));
    if (out_start.isEmpty())
        QCOMPARE(outcome.out, QString());
    else
        QVERIFY2(outcome.out.startsWith(out_start), qPrintable(outcome.out));
    if (err_start.isEmpty())
        QCOMPARE(outcome.err, QString());
    else
        QVERIFY2(outcome.err.startsWith(err_start), qPrintable(outcome.err));
    // Answered before start-up proper: no start-up log.
    QVERIFY(!QFile::exists(home + QStringLiteral("/quillmoth_debug.log")));
}

void TestCommandLineBinary::files_on_the_command_line()
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() || xdotool.isEmpty())
        QSKIP("Xvfb and xdotool are needed");
    Xvfb xvfb;
    QVERIFY2(!xvfb.display.isEmpty(), "Xvfb did not start");

    const QString work = temp->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/album")));
    for (const char* name :
         {"a.wav", "album/1.flac", "album/notes.txt", "-platform", "nonexistent"}) {
        QFile file(work + u'/' + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(work + QStringLiteral("/nothing")));

    QProcessEnvironment environment = bare_environment(home, empty_bin);
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(FAKE_FFMPEG)).path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(work);
    // The display and platform come only as Qt's own options: if the program took them for
    // files, it would complain about them and find no display. After "--" the same names are
    // files: had Qt read them, it would have looked for a platform called "nonexistent" and
    // aborted.
    program.start(QStringLiteral(QUILLMOTH_BINARY),
                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-display"),
                   xvfb.display, QStringLiteral("a.wav"), QStringLiteral("missing.mp3"),
                   QStringLiteral("album"), QStringLiteral("nothing"), QStringLiteral("--"),
                   QStringLiteral("-platform"), QStringLiteral("nonexistent")});
    QVERIFY(program.waitForStarted(WAIT_MS));

    // A window titled with the program's name on the test's display shows that the application
    // object took its options.
    QProcessEnvironment search_environment = QProcessEnvironment::systemEnvironment();
    search_environment.insert(QStringLiteral("DISPLAY"), xvfb.display);
    // One look at a time: a window that goes while xdotool looks (the splash closing) fails
    // that look, not the test.
    const auto window_shown = [&] {
        QProcess search;
        search.setProcessEnvironment(search_environment);
        search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--name"), QStringLiteral("^Quillmoth$")});
        return search.waitForFinished(WAIT_MS) && !search.readAllStandardOutput().isEmpty();
    };
    // A program that has ended shows no window any more: no need to wait on.
    const auto shown_or_ended = [&] {
        return program.state() != QProcess::Running || window_shown();
    };
    const bool found =
        QTest::qWaitFor(shown_or_ended, WAIT_MS) && program.state() == QProcess::Running;
    // A folder is read once the window is there, and says afterwards that it gave nothing.
    QByteArray err_bytes;
    const bool complained = found && QTest::qWaitFor(
                                         [&] {
                                             err_bytes += program.readAllStandardError();
                                             return err_bytes.contains("no media files");
                                         },
                                         WAIT_MS);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(WAIT_MS);
    // Qt may add warnings of its own; the program's lines are those it signs.
    QStringList own_lines;
    const QString err = QString::fromLocal8Bit(err_bytes + program.readAllStandardError());
    for (const QString& line : err.split(u'\n')) {
        if (line.startsWith(QLatin1String("quillmoth:")))
            own_lines.append(line);
    }
    // The folder is named as the program made it absolute, from its working folder.
    const QString nothing = QFileInfo(work).canonicalFilePath() + QStringLiteral("/nothing");
    QCOMPARE(own_lines,
             QStringList({"quillmoth: skipping 'missing.mp3': no such file or folder",
                          "quillmoth: skipping '" + nothing + "': no media files in this folder"}));
    QVERIFY2(found && running, qPrintable(QStringLiteral("no window appeared; stderr:\n") + err));
    QVERIFY(complained);
}

QTEST_GUILESS_MAIN(TestCommandLineBinary)
#include "tst_command_line_binary.moc"
