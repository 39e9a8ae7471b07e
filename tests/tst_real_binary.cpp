// The shipped binary under a real X server (Xvfb), driven like a user: a batch whose ffmpeg
// never ends is running when the window is closed, or when the program is killed. Neither may
// leave an ffmpeg child behind.
//
// How it is driven, and why this way:
// - Windows are found through Xlib as they appear, by title (and size, since the splash shares
//   the window's title), with one query of the server's window tree per look.
// - Buttons are clicked at their own centres. This test program lays out the same window
//   itself, off screen on the same X server, and reads each centre from the control of that
//   name; the real window's size must match, so a changed layout fails loudly instead of
//   clicking the wrong thing. Clicks go through XTEST (xdotool), as a user's would.
// - Closing: without a window manager nothing turns a key into a close request, and
//   `xdotool windowclose` destroys the X window behind Qt's back. A window manager closes a
//   window by sending it the WM_DELETE_WINDOW client message, so the test sends exactly that.

#include "support/test_limits.h"
#include "support/x_windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

class TestRealBinary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closing_the_window_ends_the_batch();
    void killing_the_program_kills_its_ffmpeg();

private:
    std::optional<TopWindow> find_window(const QString& title, QSize size = {});
    QString wait_for_window(const QString& title, QSize size = {});
    void start_batch_in_the_program();
    QList<pid_t> fake_pids() const;
    static bool alive(pid_t pid);
    static QString describe(pid_t pid);

    XTestServer server;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> program;
    QString main_window;
};

void TestRealBinary::initTestCase()
{
    if (const QString missing = XTestServer::missing_tools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // Larger than the default screen: the window is 1100 x 850.
    const QString failure =
        server.start(QStringLiteral("1280x1024x24"), {QStringLiteral("encode_btn")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestRealBinary::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The program finds "ffmpeg" along PATH; here that is the fake, told to hang.
    const QString bin = dir->filePath(QStringLiteral("bin"));
    const QString home = dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(home));
    QVERIFY(QFile::link(QStringLiteral(FAKE_FFMPEG), bin + QStringLiteral("/ffmpeg")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", bin + u':' + env.value("PATH"));
    env.insert("HOME", home);
    env.insert("DISPLAY", server.display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("FAKE_FFMPEG_SCRIPT", "hang");
    env.insert("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")));
    program = std::make_unique<QProcess>();
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The input comes as a file manager's "Open With" passes it: on the command line.
    const QString input = dir->filePath(QStringLiteral("clip.mp3"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    program->start(QStringLiteral(QUILLMOTH_BINARY), {input});
    QVERIFY(program->waitForStarted(WAIT_MS));
    // The splash shares the title; the window is the one of the window's own size.
    main_window = wait_for_window(QStringLiteral("Quillmoth"), server.layout.window_size);
    QVERIFY2(!main_window.isEmpty(), "the main window did not appear");
}

void TestRealBinary::cleanup()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(WAIT_MS);
    }
    for (const pid_t pid : fake_pids()) {
        if (alive(pid))
            ::kill(pid, SIGKILL);
    }
    program.reset();
    dir.reset();
}

std::optional<TopWindow> TestRealBinary::find_window(const QString& title, QSize size)
{
    for (const TopWindow& window : viewable_windows(server.x)) {
        if (window.title == title && (size.isEmpty() || window.size == size))
            return window;
    }
    return std::nullopt;
}

// Polls until the window is mapped, or the safety limit is reached (then it returns nothing
// and the caller's check says which window never came).
QString TestRealBinary::wait_for_window(const QString& title, QSize size)
{
    std::optional<TopWindow> window;
    const bool found =
        QTest::qWaitFor([&] { return (window = find_window(title, size)).has_value(); }, WAIT_MS);
    return found ? window->id : QString();
}

void TestRealBinary::start_batch_in_the_program()
{
    const bool started = server.click_until(main_window, QStringLiteral("encode_btn"), [this] {
        return !fake_pids().isEmpty() || find_window(QStringLiteral("No Files"));
    });
    QVERIFY2(!find_window(QStringLiteral("No Files")),
             "the file named on the command line is not listed");
    QVERIFY2(started, "\"Start Encoding\" started no ffmpeg");
    QVERIFY(alive(fake_pids().constFirst()));
}

QList<pid_t> TestRealBinary::fake_pids() const
{
    QList<pid_t> pids;
    QFile file(dir->filePath(QStringLiteral("pids")));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                pids.append(static_cast<pid_t>(line.toInt()));
        }
    }
    return pids;
}

// A killed child whose parent is gone waits as a zombie for the system to reap it; it no
// longer runs.
bool TestRealBinary::alive(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return ::kill(pid, 0) == 0 || errno != ESRCH;
    const QByteArray fields = stat.readAll();
    const qsizetype paren = fields.lastIndexOf(')');
    return paren >= 0 && fields.mid(paren + 2, 1) != "Z";
}

QString TestRealBinary::describe(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!status.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
        return QStringLiteral("process %1").arg(pid);
    const QStringList lines = QString::fromLatin1(status.readAll()).split(u'\n');
    return QStringLiteral("process %1 (%2) %3 %4")
        .arg(pid)
        .arg(QString::fromLocal8Bit(command.readAll()).replace(QChar(0), u' ').trimmed())
        .arg(lines.filter(QStringLiteral("State:")).value(0))
        .arg(lines.filter(QStringLiteral("PPid:")).value(0));
}

void TestRealBinary::closing_the_window_ends_the_batch()
{
    start_batch_in_the_program();
    const QList<pid_t> children = fake_pids();

    send_delete_window(server.x, main_window);
    QVERIFY2(program->waitForFinished(WAIT_MS), "the program outlived its closed window");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    for (const pid_t pid : children)
        QVERIFY2(!alive(pid), qPrintable(QString::number(pid)));
}

void TestRealBinary::killing_the_program_kills_its_ffmpeg()
{
    start_batch_in_the_program();
    const QList<pid_t> children = fake_pids();

    program->kill(); // SIGKILL: nothing of the program runs any more
    QVERIFY(program->waitForFinished(WAIT_MS));
    for (const pid_t pid : children)
        QTRY_VERIFY2_WITH_TIMEOUT(!alive(pid), qPrintable(describe(pid)), WAIT_MS);
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], CONTROL_CENTRES) == 0)
        return control_centres_main(argc, argv);
    QCoreApplication app(argc, argv);
    TestRealBinary test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_real_binary.moc"
