// The shipped binary under a real X server (Xvfb), driven like a user with xdotool: a batch
// whose ffmpeg never ends is running when the window is closed, or when the program is
// killed. Neither may leave an ffmpeg child behind.
//
// How it is driven, and why this way:
// - No window manager runs, so keyboard focus is given with `xdotool windowfocus` and keys
//   go through XTEST, as if typed.
// - Controls are reached with Tab in the window's fixed focus order. Each landing is checked
//   by what it does: Space on "Add Files" must open "Select Media Files", Space on "Browse..."
//   must open "Select Output Directory" (closed again with Escape), and the next Tab is
//   "Start Encoding", whose Space must start an ffmpeg. A changed layout fails loudly here
//   rather than pressing the wrong button silently.
// - Closing: without a window manager nothing turns a key into a close request, and
//   `xdotool windowclose` destroys the X window behind Qt's back. A window manager closes a
//   window by sending it the WM_DELETE_WINDOW client message, so the test sends exactly that.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <memory>

namespace {

constexpr int WINDOW_TIMEOUT_MS = 40000; // the splash alone holds 5.4 s

} // namespace

class TestRealBinary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void closing_the_window_ends_the_batch();
    void killing_the_program_kills_its_ffmpeg();

private:
    QString xdo(const QStringList& arguments, bool* ok = nullptr);
    QString wait_for_window(const QString& title, int width = 0);
    bool window_visible(const QString& title);
    void start_batch_in_the_program();
    QList<pid_t> fake_pids() const;
    static bool alive(pid_t pid);
    static QString describe(pid_t pid);
    void send_delete_window(const QString& window);

    QProcess xvfb;
    QString display;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> program;
    QString main_window;
};

void TestRealBinary::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("Xvfb and xdotool are needed");
    // Xvfb picks a free display itself and tells its number on the given descriptor.
    xvfb.start(QStringLiteral("Xvfb"),
               {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QVERIFY(xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), 10000);
    display = u':' + QString::fromLatin1(xvfb.readLine().trimmed());
    qputenv("DISPLAY", display.toLatin1());
}

void TestRealBinary::cleanupTestCase()
{
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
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
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("FAKE_FFMPEG_SCRIPT", "hang");
    env.insert("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")));
    program = std::make_unique<QProcess>();
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(QStringLiteral(QUILLMOTH_BINARY), {});
    QVERIFY(program->waitForStarted());
    main_window = wait_for_window(QStringLiteral("Quillmoth"), 1100);
    QVERIFY(!main_window.isEmpty());
}

void TestRealBinary::cleanup()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(5000);
    }
    for (const pid_t pid : fake_pids()) {
        if (alive(pid))
            ::kill(pid, SIGKILL);
    }
    program.reset();
    dir.reset();
}

QString TestRealBinary::xdo(const QStringList& arguments, bool* ok)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    const bool finished = xdotool.waitForFinished(20000);
    if (ok != nullptr)
        *ok = finished && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
}

// The splash carries the same title as the window, so the window is told by its width.
QString TestRealBinary::wait_for_window(const QString& title, int width)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < WINDOW_TIMEOUT_MS) {
        const QStringList found =
            xdo({"search", "--onlyvisible", "--name", u'^' + title + u'$'}).split(u'\n');
        for (const QString& window : found) {
            if (window.isEmpty())
                continue;
            const QString geometry = xdo({"getwindowgeometry", "--shell", window});
            if (width == 0 || geometry.contains(QStringLiteral("WIDTH=%1").arg(width)))
                return window;
        }
        QTest::qWait(100);
    }
    return {};
}

bool TestRealBinary::window_visible(const QString& title)
{
    return !xdo({"search", "--onlyvisible", "--name", u'^' + title + u'$'}).isEmpty();
}

void TestRealBinary::start_batch_in_the_program()
{
    const QString input = dir->filePath(QStringLiteral("clip.mp3"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The list has the focus first; one Tab on is "Add Files".
    xdo({"windowfocus", "--sync", main_window});
    xdo({"key", "Tab", "space"});
    const QString files_dialog = wait_for_window(QStringLiteral("Select Media Files"));
    QVERIFY(!files_dialog.isEmpty());
    xdo({"windowfocus", "--sync", files_dialog});
    xdo({"type", "--delay", "10", input});
    xdo({"key", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(!window_visible(QStringLiteral("Select Media Files")), 10000);

    // From "Add Files": Remove Selected, Clear All, the settings panel, format, audio-only,
    // audio codec, sample rate, audio bitrate (the rest is hidden or disabled), "Browse...".
    xdo({"windowfocus", "--sync", main_window});
    xdo({"key", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    QVERIFY(!wait_for_window(QStringLiteral("Select Output Directory")).isEmpty());
    xdo({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!window_visible(QStringLiteral("Select Output Directory")), 10000);

    xdo({"windowfocus", "--sync", main_window});
    xdo({"key", "Tab", "space"});
    QTRY_VERIFY_WITH_TIMEOUT(!fake_pids().isEmpty(), 10000);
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

void TestRealBinary::send_delete_window(const QString& window)
{
    Display* x = XOpenDisplay(display.toLatin1().constData());
    QVERIFY(x != nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.toULong();
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window.toULong(), False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
}

void TestRealBinary::closing_the_window_ends_the_batch()
{
    start_batch_in_the_program();
    const QList<pid_t> children = fake_pids();

    send_delete_window(main_window);
    QVERIFY2(program->waitForFinished(10000), "the program outlived its closed window");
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
    QVERIFY(program->waitForFinished(10000));
    for (const pid_t pid : children)
        QTRY_VERIFY2_WITH_TIMEOUT(!alive(pid), qPrintable(describe(pid)), 10000);
}

QTEST_GUILESS_MAIN(TestRealBinary)
#include "tst_real_binary.moc"
