// The real program started as its own process: found in a bundle, and missing FFmpeg.

#include "support/files.h"
#include "support/test_limits.h"
#include "support/xvfb_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Runs the built program as a child process and judges it from outside, by its log file, its
// window and its exit code. One case copies it into a bundle layout and waits for the seven-line
// start-up log to name the bundled ffmpeg. The other starts it on a virtual X display with no
// ffmpeg to be found, dismisses the error dialog through xdotool, and expects exit code 1 and an
// untouched log. Each case gives the child its own HOME inside a temporary folder, so no real
// user's log is read or changed.
class TestStartupBinary : public QObject
{
    Q_OBJECT

private slots:
    void packaged_binary_prefers_bundled_ffmpeg();
    void missing_ffmpeg_shows_dialog_and_exits_1();
};

void TestStartupBinary::packaged_binary_prefers_bundled_ffmpeg()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The log is compared path by path, and a process sees its working directory with symbolic
    // links resolved; a linked temporary folder would otherwise make the expected lines differ.
    const QString root = QDir(temp.path()).canonicalPath();
    const QString contents = root + QStringLiteral("/apps/Quillmoth.app/Contents");
    const QString executable = contents + QStringLiteral("/MacOS/quillmoth");
    const QString home = root + QStringLiteral("/home");
    const QString work = root + QStringLiteral("/work");
    for (const QString& folder : {contents + QStringLiteral("/MacOS"),
                                  contents + QStringLiteral("/Frameworks"), home, work})
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMOTH_BINARY), executable));
    QVERIFY(
        QFile::copy(QStringLiteral(FAKE_FFMPEG), contents + QStringLiteral("/Frameworks/ffmpeg")));
    const QString log_path = home + QStringLiteral("/quillmoth_debug.log");
    // Nine old lines can't be mistaken for the seven awaited below, and a start that appended to
    // them would never bring the count to seven.
    QVERIFY(write_file(log_path, QByteArray("an earlier start\n").repeated(9)));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The system's ffmpeg stays on PATH: the bundle's copy must still win.
    environment.insert(QStringLiteral("PATH"),
                       QStringLiteral("/usr/bin:") + environment.value(QStringLiteral("PATH")));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(work);
    program.setProgram(executable);
    program.start();
    QVERIFY(program.waitForStarted(WAIT_MS));

    // The log is written by another process at its own pace, so its line count is polled until it
    // matches or the time runs out.
    QTRY_COMPARE_WITH_TIMEOUT(read_lines(log_path).size(), 7, WAIT_MS);
    const QStringList lines = read_lines(log_path);
    // The log is all this case needs, so the program is stopped without waiting for it to end by
    // itself.
    program.kill();
    program.waitForFinished(WAIT_MS);

    QVERIFY2(QRegularExpression(QStringLiteral(R"(^Launch time: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"))
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Working directory: ") + work);
    QCOMPARE(lines[2], QStringLiteral("Executable path: ") + executable);
    QCOMPARE(lines[3], QStringLiteral("Packaged app: True"));
    QCOMPARE(lines[4],
             QStringLiteral("FFmpeg path: ") + contents + QStringLiteral("/Frameworks/ffmpeg"));
    QCOMPARE(lines[5], QStringLiteral("FFmpeg exists: True"));
    QCOMPARE(lines[6], QStringLiteral("FFmpeg executable: True"));
}

void TestStartupBinary::missing_ffmpeg_shows_dialog_and_exits_1()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is not installed");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed");
    // Declared before the processes that use the display, so it is destroyed after them.
    Xvfb xvfb;
    QVERIFY2(!xvfb.display.isEmpty(), "Xvfb did not start");

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString home = temp.filePath(QStringLiteral("home"));
    const QString empty_bin = temp.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(empty_bin));
    const QString log_path = home + QStringLiteral("/quillmoth_debug.log");
    const QByteArray earlier_log("Launch time: 2001-02-03 04:05:06\nfrom an earlier start\n");
    // Kept byte for byte in earlier_log, to be compared once the program has ended.
    QVERIFY(write_file(log_path, earlier_log));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), xvfb.display);
    // The session's Wayland display and X credentials belong to another server; the program and
    // xdotool must both talk to the virtual one.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));

    QProcess program;
    // Only the program gets the empty PATH and the temporary HOME; xdotool keeps the ordinary
    // environment plus the virtual display.
    QProcessEnvironment program_environment = environment;
    program_environment.insert(QStringLiteral("HOME"), home);
    program_environment.insert(QStringLiteral("PATH"), empty_bin);
    program_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(program_environment);
    program.setProgram(QStringLiteral(QUILLMOTH_BINARY));
    program.start();
    QVERIFY(program.waitForStarted(WAIT_MS));

    // The dialog is found by its title; Return presses its default (and only) button.
    QProcess search;
    search.setProcessEnvironment(environment);
    search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--sync"),
                           QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("^FFmpeg Not Found$")});
    // With --sync the search itself waits for a matching window, so running out of time here means
    // that none appeared.
    const bool found = search.waitForFinished(WAIT_MS);
    if (!found)
        search.kill();
    // The search prints one window id per line; the first is enough.
    const QString window_id =
        QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    if (!found || window_id.isEmpty()) {
        // The program is ended before its error output is read, so the failure message holds all
        // that it said.
        program.kill();
        program.waitForFinished(5000);
        QFAIL(qPrintable(
            QStringLiteral("no \"FFmpeg Not Found\" window appeared; the program said:\n") +
            QString::fromLocal8Bit(program.readAllStandardError())));
    }
    QCOMPARE(program.state(), QProcess::Running); // held by the modal dialog

    // Keys can be lost while the dialog is still settling, so press again until it goes.
    QDeadlineTimer deadline(WAIT_MS);
    // One round may take up to six seconds, five for xdotool and one for the program to leave, so
    // the loop can run somewhat past its deadline.
    while (program.state() == QProcess::Running && !deadline.hasExpired()) {
        QProcess press;
        press.setProcessEnvironment(environment);
        // Focus and key press go in one command, in this order, because the key is sent to
        // whichever window has the focus.
        press.start(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_id,
                              QStringLiteral("key"), QStringLiteral("Return")});
        press.waitForFinished(5000);
        program.waitForFinished(1000);
    }
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
        QFAIL("the dialog did not close on Return");
    }
    // An exit code means something only after a normal exit, so a crash is ruled out first and
    // reported with the program's error output.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit,
             qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
    QCOMPARE(program.exitCode(), 1);

    QFile log(log_path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // A start that stops at the dialog must neither replace nor extend the earlier log.
    QCOMPARE(log.readAll(), earlier_log);
}

// The test process opens no window of its own, so it needs no display; only its child processes
// do.
QTEST_GUILESS_MAIN(TestStartupBinary)
#include "tst_startup_binary.moc"
