// The start-up routine run in this process, and the start-up log it writes.
// The routine creates its own application object, hence no application here.

#include "app/quit_signals.h"
#include "app/startup.h"
#include "desktop/instance_channel.h"
#include "desktop/single_instance.h"
#include "encoding/ffmpeg_path.h"
#include "support/files.h"
#include "support/test_limits.h"
#include "ui/encoder_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <future>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

// Watches the start-up routine from the inside: an application-wide event filter installed
// the moment the routine creates its application object.
class StartupObserver : public QObject
{
public:
    QElapsedTimer clock;
    // The times are milliseconds on the one clock above, so they can be subtracted from each
    // other; -1 means not seen yet. This one and the two window times keep the first occurrence.
    qint64 splash_shown_at = -1;
    // Each hide overwrites this, so the last one counts.
    qint64 splash_hidden_at = -1;
    qint64 window_seen_at = -1; // first event for the window, soon after its construction
    qint64 window_shown_at = -1;
    bool splash_visible_with_window = false;
    // Read when the splash shows, so it must be set before the routine starts.
    bool click_splash = false;
    // Run in the hold's event processing once the splash shows, and when the window shows.
    std::function<void()> during_splash;
    // Called from within the delivery of the show event, so a callback that waits has to keep
    // events running itself.
    std::function<void(EncoderWindow*)> on_window_shown;
    QString splash_message;
    QString organization_name;
    QString application_name;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* splash = qobject_cast<QSplashScreen*>(watched)) {
            // Only the first show counts; another one would connect and schedule everything a
            // second time.
            if (event->type() == QEvent::Show && splash_shown_at < 0) {
                splash_shown_at = clock.elapsed();
                // Connected during the show event, so a message set before it is not recorded. The
                // single-shot connection keeps the first one after it and ignores later changes.
                connect(
                    splash, &QSplashScreen::messageChanged, this,
                    [this](const QString& message) { splash_message = message; },
                    Qt::SingleShotConnection);
                // Lands in the hold's event processing, as a user's click would.
                if (click_splash)
                    QTimer::singleShot(0, splash,
                                       [splash] { QTest::mouseClick(splash, Qt::LeftButton); });
                // The zero delay moves the call out of this show event into the next round of
                // event processing. With the splash as context, it is dropped if the splash is
                // destroyed first.
                if (during_splash)
                    QTimer::singleShot(0, splash, during_splash);
            } else if (event->type() == QEvent::Hide)
                splash_hidden_at = clock.elapsed();
        } else if (auto* window = qobject_cast<EncoderWindow*>(watched)) {
            if (window_seen_at < 0)
                window_seen_at = clock.elapsed();
            if (event->type() == QEvent::Show && window_shown_at < 0) {
                window_shown_at = clock.elapsed();
                // The filter keeps no pointer to the splash, so it searches the top-level widgets
                // at the very moment the window shows.
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (qobject_cast<QSplashScreen*>(widget) && widget->isVisible())
                        splash_visible_with_window = true;
                organization_name = QCoreApplication::organizationName();
                application_name = QCoreApplication::applicationName();
                // Runs before the closer exists, so the window cannot be closed while the callback
                // waits and processes events.
                if (on_window_shown)
                    on_window_shown(window);
                // Closed as the user would, and again until it sticks: a close that lands before
                // the event loop runs would leave the loop waiting for ever.
                auto* closer = new QTimer(window);
                // The window is both parent and context of the timer, so the ticks end with it.
                connect(closer, &QTimer::timeout, window, [window] {
                    window->close();
                    QCoreApplication::quit();
                });
                closer->start(50);
            }
        }
        // Nothing is swallowed: every event goes on to its receiver, and the routine behaves as it
        // would unwatched.
        return false;
    }
};

// Qt calls the hook below without arguments, so the observer has to reach it through this global.
// A test sets it just before the routine and clears it right after, while the observer is still
// alive.
StartupObserver* active_observer = nullptr;

void install_observer()
{
    // Null leaves an application unwatched, which is the case for one created before a test has
    // set its observer.
    if (active_observer)
        QCoreApplication::instance()->installEventFilter(active_observer);
}
// Qt runs the function while the application object is being constructed, early enough for the
// filter to see the splash's first event.
Q_COREAPP_STARTUP_FUNCTION(install_observer)

const QFile::Permissions READ_WRITE = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions EXECUTABLE = READ_WRITE | QFile::ExeOwner;

// Sets an environment variable for the life of the guard.
class EnvGuard
{
public:
    EnvGuard(const char* name, const QString& value)
        : name(name), had_value(qEnvironmentVariableIsSet(name)), saved(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvGuard()
    {
        if (had_value)
            qputenv(name, saved);
        else
            qunsetenv(name);
    }
    Q_DISABLE_COPY_MOVE(EnvGuard)

private:
    // The pointer is kept, not the text, so the name must outlive the guard, as a string literal
    // does.
    const char* name;
    // Tells a variable that was set but empty from one that was not set, which has to be unset
    // again.
    bool had_value;
    QByteArray saved;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void log_lines_data();
    void log_lines();
    void log_failures_are_silent();
    void splash_held_then_window_shown_data();
    void splash_held_then_window_shown();
    void files_from_outside_join_the_list();
    void a_quit_signal_ends_the_splash_hold();
    void a_quit_signal_before_the_loop_ends_the_start();
};

void TestStartup::log_lines_data()
{
    QTest::addColumn<QByteArray>("ffmpeg_content"); // empty: no such file
    QTest::addColumn<bool>("ffmpeg_executable");
    QTest::addColumn<bool>("packaged");
    QTest::addColumn<QString>("exists_line");
    QTest::addColumn<QString>("executable_line");

    QTest::newRow("executable, packaged")
        << QByteArray("#!/bin/sh\n") << true << true << "FFmpeg exists: True"
        << "FFmpeg executable: True";
    QTest::newRow("not executable")
        << QByteArray("#!/bin/sh\n") << false << false << "FFmpeg exists: True"
        << "FFmpeg executable: False";
    QTest::newRow("missing") << QByteArray() << false << false << "FFmpeg exists: False"
                             << "FFmpeg executable: False";
}

void TestStartup::log_lines()
{
    QFETCH(QByteArray, ffmpeg_content);
    QFETCH(bool, ffmpeg_executable);
    QFETCH(bool, packaged);
    QFETCH(QString, exists_line);
    QFETCH(QString, executable_line);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString ffmpeg = temp.filePath(QStringLiteral("ffmpeg"));
    if (!ffmpeg_content.isEmpty())
        QVERIFY(write_file(ffmpeg, ffmpeg_content, ffmpeg_executable ? EXECUTABLE : READ_WRITE));
    FFMPEG_PATH = ffmpeg;

    // An earlier, longer log must vanish entirely.
    const QString log_path = temp.filePath(QStringLiteral("quillmoth_debug.log"));
    QVERIFY(write_file(log_path, QByteArray(2000, 'x') + "\nold\n", READ_WRITE));
    write_startup_log(log_path, QStringLiteral("/opt/quillmoth/bin/quillmoth"), packaged);

    const QStringList lines = read_lines(log_path);
    QCOMPARE(lines.size(), 7);
    QVERIFY2(QRegularExpression(
                 QStringLiteral(R"(^Launch time: \d{4}-\d\d-\d\d [0-2]\d:[0-5]\d:[0-5]\d$)"))
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Working directory: ") + QDir::currentPath());
    QCOMPARE(lines[2], QStringLiteral("Executable path: /opt/quillmoth/bin/quillmoth"));
    QCOMPARE(lines[3], packaged ? QStringLiteral("Packaged app: True")
                                : QStringLiteral("Packaged app: False"));
    QCOMPARE(lines[4], QStringLiteral("FFmpeg path: ") + ffmpeg);
    QCOMPARE(lines[5], exists_line);
    QCOMPARE(lines[6], executable_line);
}

void TestStartup::log_failures_are_silent()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    FFMPEG_PATH = QStringLiteral("/usr/bin/ffmpeg");

    // A home folder that does not exist: no file, no crash.
    const QString unreachable = temp.filePath(QStringLiteral("no-such-home/quillmoth_debug.log"));
    write_startup_log(unreachable, QStringLiteral("/x/quillmoth"), false);
    QVERIFY(!QFileInfo::exists(unreachable));

    // Refused part-way (the file size limit lets exactly the first line through): the line
    // already written stays.
    const QString log_path = temp.filePath(QStringLiteral("quillmoth_debug.log"));
    // The length is the same for any date: 13 characters of label, 19 of date and time and the
    // newline make 33 bytes.
    const qsizetype first_line_size = QByteArray("Launch time: 2000-01-01 00:00:00\n").size();
    rlimit saved_limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error, which is the case under test.
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved_limit;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // afterwards.
    tight.rlim_cur = rlim_t(first_line_size);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    write_startup_log(log_path, QStringLiteral("/x/quillmoth"), false);
    // Both settings hold for the whole process, so they are put back before any check can return
    // early or write output of its own.
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    std::signal(SIGXFSZ, saved_handler);

    const QStringList lines = read_lines(log_path);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].startsWith(QStringLiteral("Launch time: ")));
}

void TestStartup::splash_held_then_window_shown_data()
{
    QTest::addColumn<bool>("click_splash");
    QTest::newRow("left alone") << false;
    // The click hides the splash, but the hold still runs its full length.
    QTest::newRow("clicked away") << true;
}

void TestStartup::splash_held_then_window_shown()
{
    QFETCH(bool, click_splash);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString home = temp.filePath(QStringLiteral("home"));
    const QString bin = temp.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_FFMPEG), bin + QStringLiteral("/ffmpeg")));
    const EnvGuard home_guard("HOME", home);
    // PATH consists of this one folder, so a search along it can find only the copy, and HOME
    // takes the log into the temporary folder. The guards are destroyed before that folder is, so
    // the variables are back before it goes.
    const EnvGuard path_guard("PATH", bin);

    StartupObserver observer;
    observer.click_splash = click_splash;
    active_observer = &observer;
    observer.clock.start();
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static
    // rather than locals of the test.
    static int argc = 1;
    static char name[] = "tst_startup";
    static char* argv[] = {name, nullptr};
    constexpr auto hold = 400ms;
    const int status = run_startup(argc, argv, hold);
    // Cleared before the checks: a failing one returns, and the global would be left pointing at a
    // destroyed observer.
    active_observer = nullptr;

    QCOMPARE(status, 0);
    QCOMPARE(FFMPEG_PATH, bin + QStringLiteral("/ffmpeg"));
    QCOMPARE(observer.organization_name, QStringLiteral("Tarnwick Software"));
    QCOMPARE(observer.application_name, QStringLiteral("Quillmoth"));

    QVERIFY(observer.splash_shown_at >= 0);
    QCOMPARE(observer.splash_message, QStringLiteral("\n\n\n\n\n\n\nInitializing..."));
    // With the hold of 400 ms, a splash first shown at 30 means a window seen at 430 or later.
    QVERIFY2(observer.window_seen_at - observer.splash_shown_at >= hold.count(),
             "the window was created before the hold was over");
    // A click hides the splash during the hold, before there is a window. Left alone, it goes only
    // once the window exists, and in both cases before the window shows.
    if (click_splash)
        QVERIFY(observer.splash_hidden_at < observer.window_seen_at);
    else
        QVERIFY(observer.splash_hidden_at >= observer.window_seen_at);
    QVERIFY(observer.window_shown_at >= observer.splash_hidden_at);
    QVERIFY(!observer.splash_visible_with_window);

    const QStringList log = read_lines(home + QStringLiteral("/quillmoth_debug.log"));
    QCOMPARE(log.size(), 7);
    QCOMPARE(log[4], QStringLiteral("FFmpeg path: ") + bin + QStringLiteral("/ffmpeg"));
}

void TestStartup::files_from_outside_join_the_list()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, {"album/1.flac", "album/2.mp3", "album/cover.jpg"}));
    const std::optional<InstanceChannel> channel =
        instance_channel({QStringLiteral("xcb"), QStringLiteral(":7"), QString(),
                          temp.filePath(QStringLiteral("run"))});
    QVERIFY(channel.has_value());

    static int argc = 1;
    static char name[] = "tst_startup";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    InstanceServer server;
    // The server must hold the channel before the routine runs, because the hand-over takes place
    // while the splash is up.
    QCOMPARE(server.claim(*channel, {}), InstanceServer::Claim::serving);

    // During the splash the desktop opens a file, and a later start hands two over; both must
    // wait for the window. Once it shows, the desktop opens a folder.
    StartupObserver observer;
    // Declared outside the callback because a future from std::async waits for its task when
    // destroyed. As a local it could block the callback's return with no events being processed.
    std::future<bool> handed_over;
    observer.during_splash = [&] {
        QFileOpenEvent opened(QStringLiteral("/opened/during splash.mp3"));
        QCoreApplication::sendEvent(&app, &opened);
        // The hand-over runs on a thread of its own while qWaitFor keeps this thread's events
        // going, so that the server living here can answer it.
        handed_over = std::async(std::launch::async, [&] {
            return hand_over(*channel, {"/handed/b.wav", "/handed/a.mp3"}) == HandOver::delivered;
        });
        QVERIFY(QTest::qWaitFor(
            [&] { return handed_over.wait_for(0s) == std::future_status::ready; }, WAIT_MS));
    };
    QStringList listed;
    observer.on_window_shown = [&](EncoderWindow* window) {
        QFileOpenEvent opened(root + QStringLiteral("/album"));
        QCoreApplication::sendEvent(&app, &opened);
        const auto* list = window->findChild<QListWidget*>(QStringLiteral("file_list"));
        // The folder is read in the background: its files join once they are found.
        // A shorter list fails the comparison below.
        (void)QTest::qWaitFor([list] { return list != nullptr && list->count() >= 6; }, WAIT_MS);
        // Without a list widget nothing is collected, and the comparison after the run fails
        // instead of a null pointer being used.
        for (int row = 0; list != nullptr && row < list->count(); ++row)
            listed.append(list->item(row)->text());
    };
    active_observer = &observer;
    // Installed by hand: the application was created before active_observer was set, so the hook
    // added nothing to it.
    app.installEventFilter(&observer);
    const int status = run_splash_and_window(100ms, temp.path(), {"/command/line.mp3"}, &server);
    active_observer = nullptr;

    QCOMPARE(status, 0);
    // Nobody answers once the loop has ended: the channel is left for the next start.
    QVERIFY(!QFileInfo::exists(channel->socket_name));
    // valid() comes first because get() needs a future with a task, and there is none if the
    // splash callback never ran.
    QVERIFY(handed_over.valid() && handed_over.get());
    // Six rows: the command line's file, then the three that arrived during the splash in their
    // order of arrival, then the folder's two tracks. b.wav before a.mp3 shows that a hand-over is
    // not sorted, and cover.jpg is left out.
    QCOMPARE(listed, QStringList({"/command/line.mp3", "/opened/during splash.mp3", "/handed/b.wav",
                                  "/handed/a.mp3", root + "/album/1.flac", root + "/album/2.mp3"}));
}

// SIGTERM during the splash ends the start there: neither the rest of the hold, an hour here,
// nor the window follows.
void TestStartup::a_quit_signal_ends_the_splash_hold()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    static int argc = 1;
    static char name[] = "tst_startup";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QuitSignals quit_signals;
    StartupObserver observer;
    observer.clock.start();
    observer.during_splash = [] {
        // A hold that went on would end only after the file's limit, with nothing said.
        auto* watchdog = new QTimer(QCoreApplication::instance());
        watchdog->setSingleShot(true);
        QObject::connect(watchdog, &QTimer::timeout,
                         [] { qFatal("the splash hold went on for a minute after SIGTERM"); });
        watchdog->start(WAIT_MS);
        QCOMPARE(std::raise(SIGTERM), 0);
    };
    active_observer = &observer;
    app.installEventFilter(&observer);
    const int status = run_splash_and_window(std::chrono::hours(1), temp.path());
    active_observer = nullptr;

    QCOMPARE(status, 0);
    QVERIFY(observer.splash_shown_at >= 0);
    QCOMPARE(observer.window_seen_at, -1);
}

// A signal handled before the event loop runs finds no loop to quit: here it is handled as the
// window shows, in events processed there as anything that helps to make the window may
// process them. The start still ends before its loop.
void TestStartup::a_quit_signal_before_the_loop_ends_the_start()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    static int argc = 1;
    static char name[] = "tst_startup";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QuitSignals quit_signals;
    StartupObserver observer;
    observer.clock.start();
    bool loop_ran = false;
    observer.on_window_shown = [&](EncoderWindow* window) {
        QCOMPARE(std::raise(SIGTERM), 0);
        QCoreApplication::processEvents();
        // Runs only in an event loop that the start went on into; the observer's closer then
        // ends that loop.
        QTimer::singleShot(0, window, [&] { loop_ran = true; });
    };
    active_observer = &observer;
    app.installEventFilter(&observer);
    const int status = run_splash_and_window(0ms, temp.path());
    active_observer = nullptr;

    QCOMPARE(status, 0);
    QVERIFY(observer.window_shown_at >= 0);
    QVERIFY2(!loop_ran, "the signal was lost: the start went on into its event loop");
}

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
