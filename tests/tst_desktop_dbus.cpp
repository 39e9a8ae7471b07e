// What the program asks of a Linux desktop over D-Bus, against fake services of our own on
// private buses (one stands in for the system bus): the computer kept awake through the
// portal, or logind where the session has no portal, notifications and launcher progress;
// first each service alone, then through the window running batches.

#include "batch_desktop_texts.h"
#include "desktop_services.h"
#include "encoder_window.h"
#include "fake_desktop_services.h"
#include "ffmpeg_path.h"
#include "finished_notice_dbus.h"
#include "private_bus.h"
#include "sleep_inhibitor_dbus.h"
#include "taskbar_progress_dbus.h"
#include "test_limits.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

const QString NO_BUS = QStringLiteral("unix:path=/nonexistent/quillmoth-test-bus");
const QString GIVEN_UP = QStringLiteral("Cannot keep the computer awake during this batch");

// Warnings, as they reach standard error; the test's own handler still prints them.
QStringList warnings;
QtMessageHandler test_handler = nullptr;

void record_warnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform's note on every window shown is no part of what is tested here.
    if (type == QtWarningMsg && !message.contains(QStringLiteral("propagateSizeHints")))
        warnings << message;
    test_handler(type, context, message);
}

// The window's controls, found by their names.
template <typename Control> Control* child(QWidget& window, const char* name)
{
    return window.findChild<Control*>(QLatin1String(name));
}

// The parts as make_desktop_parts makes them, over given connections.
DesktopParts parts_on(const QString& session_address, const QString& system_address)
{
    const QDBusConnection session = QDBusConnection::connectToBus(session_address, "parts session");
    const QDBusConnection system = QDBusConnection::connectToBus(system_address, "parts system");
    return {std::make_unique<DbusSleepInhibitor>(session, system),
            std::make_unique<DbusTaskbarProgress>(session),
            std::make_unique<DbusFinishedNotice>(session)};
}

} // namespace

class TestDesktopDbus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sleep_hold_and_release_data();
    void sleep_hold_and_release();
    void no_service_leaves_one_line_data();
    void no_service_leaves_one_line();
    void notification_and_its_click();
    void launcher_progress_steps_and_hides();

    void batch_keeps_the_computer_awake_data();
    void batch_keeps_the_computer_awake();
    void unanswered_portal_delays_nothing();
    void notification_only_when_the_end_goes_unseen_data();
    void notification_only_when_the_end_goes_unseen();
    void launcher_follows_the_batch();
    void no_bus_changes_nothing();

private:
    QString input(const QString& name, const QString& script)
    {
        return fake_ffmpeg_input(dir->path(), name, script);
    }
    // Returns once the fakes have heard everything sent on the session bus so far: a mark sent
    // after it on the same connection reaches them after all of it. The services send on that
    // connection too, so once their thread has ended this covers all they said.
    void wait_until_all_is_heard();
    // A window that tells `desktop` of its batches, shown and in front; null if it would not
    // come to the front.
    std::unique_ptr<EncoderWindow> make_window(DesktopServices& desktop);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeDesktopServices> fakes;
};

void TestDesktopDbus::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
                 !qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS"),
             "the private buses did not start (is dbus-daemon installed?)");
    test_handler = qInstallMessageHandler(record_warnings);
}

void TestDesktopDbus::init()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
    fakes = std::make_unique<FakeDesktopServices>(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                                  qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"));
    QVERIFY(fakes->connected());
    fakes->offer_portal(true);
    fakes->offer_login1(true);
    warnings.clear();
}

void TestDesktopDbus::cleanup()
{
    fakes.reset();
    QVERIFY(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

void TestDesktopDbus::wait_until_all_is_heard()
{
    QDBusMessage mark = QDBusMessage::createSignal(
        QStringLiteral("/mark"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"));
    mark << QStringLiteral("mark") << QVariantMap();
    QVERIFY(QDBusConnection::sessionBus().send(mark));
    QTRY_VERIFY_WITH_TIMEOUT(fakes->log.all().contains(QStringLiteral("launcher mark ")), WAIT_MS);
}

std::unique_ptr<EncoderWindow> TestDesktopDbus::make_window(DesktopServices& desktop)
{
    auto window = std::make_unique<EncoderWindow>();
    window->set_desktop(&desktop);
    desktop.set_window(window.get());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return window->isActiveWindow(); }, WAIT_MS))
        return nullptr;
    return window;
}

void TestDesktopDbus::sleep_hold_and_release_data()
{
    QTest::addColumn<bool>("portal");
    QTest::addColumn<bool>("answer_after_release");
    QTest::newRow("portal") << true << false;
    QTest::newRow("portal answering after the release") << true << true;
    QTest::newRow("no portal: login1") << false << false;
    QTest::newRow("no portal: login1 answering after the release") << false << true;
}

void TestDesktopDbus::sleep_hold_and_release()
{
    QFETCH(bool, portal);
    QFETCH(bool, answer_after_release);
    fakes->offer_portal(portal);
    HeldAnswers& answers = portal ? fakes->portal.answers : fakes->login1.answers;
    if (answer_after_release)
        answers.hold();

    // On the session and system buses of the environment, as start-up's is.
    const std::unique_ptr<SleepInhibitor> made = make_sleep_inhibitor();
    auto& inhibitor = dynamic_cast<DbusSleepInhibitor&>(*made);
    inhibitor.hold(QStringLiteral("Converting 3 files"), QStringLiteral("x11:1a"));
    const QString asked = portal ? QStringLiteral("portal inhibit") : QStringLiteral("login1");
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(asked).size(), 1, WAIT_MS);
    const QString call = fakes->log.starting(asked).constFirst();
    if (portal) {
        QCOMPARE(call.section(QStringLiteral(" -> "), 0, 0),
                 QStringLiteral("portal inhibit window=x11:1a flags=4 reason=Converting 3 files"));
    } else {
        QCOMPARE(call, QStringLiteral("login1 inhibit sleep|Quillmoth|Converting 3 files|block"));
        QCOMPARE(fakes->login1.open_holds(), 1);
    }
    if (!answer_after_release)
        QTRY_VERIFY_WITH_TIMEOUT(inhibitor.granted(), WAIT_MS);

    inhibitor.release();
    QVERIFY(!inhibitor.granted());
    if (answer_after_release) {
        QVERIFY(fakes->log.starting(QStringLiteral("portal close")).isEmpty());
        answers.answer();
    }
    // Given back, also when the answer came after the release: the request closed, the
    // descriptor closed.
    if (portal) {
        const QString close =
            QStringLiteral("portal close ") + call.section(QStringLiteral(" -> "), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("portal close")),
                                  QStringList{close}, WAIT_MS);
        QVERIFY(fakes->log.starting(QStringLiteral("login1")).isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(fakes->login1.open_holds(), 0, WAIT_MS);
    }
    QVERIFY(!inhibitor.granted());
    QVERIFY(warnings.isEmpty());
}

void TestDesktopDbus::no_service_leaves_one_line_data()
{
    QTest::addColumn<bool>("buses");
    QTest::newRow("no bus at all") << false;
    QTest::newRow("buses without the services") << true;
}

void TestDesktopDbus::no_service_leaves_one_line()
{
    QFETCH(bool, buses);
    fakes->offer_portal(false);
    fakes->offer_login1(false);
    const QString session = buses ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : NO_BUS;
    const QString system = buses ? qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS") : NO_BUS;
    {
        DbusSleepInhibitor inhibitor(QDBusConnection::connectToBus(session, "no-service session"),
                                     QDBusConnection::connectToBus(system, "no-service system"));
        inhibitor.hold(QStringLiteral("Converting 1 file"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(warnings.size(), 1, WAIT_MS);
        QVERIFY2(warnings.constFirst().startsWith(GIVEN_UP), qPrintable(warnings.constFirst()));
        QVERIFY(!warnings.constFirst().contains(u'\n'));
        QVERIFY(!inhibitor.granted());
        inhibitor.release();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("no-service session"));
    QDBusConnection::disconnectFromBus(QStringLiteral("no-service system"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(fakes->log.all().isEmpty());
}

void TestDesktopDbus::notification_and_its_click()
{
    const std::unique_ptr<FinishedNotice> notice = make_finished_notice();
    int clicks = 0;
    notice->show(FINISHED_SUMMARY, QStringLiteral("3 converted, cancelled"), [&] { ++clicks; });
    const QString shown = QStringLiteral(
        "notify Quillmoth|0|com.tarnwick.quillmoth|Conversion finished|3 converted, cancelled|"
        "default,Show|desktop-entry=com.tarnwick.quillmoth|-1 -> 1");
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("notify")), QStringList{shown},
                              WAIT_MS);

    // Clicks on another notification, or on another action, are not ours; the bus delivers
    // them before the one that is.
    fakes->notifications.click(7, QStringLiteral("default"));
    fakes->notifications.click(1, QStringLiteral("other"));
    fakes->notifications.click(1, QStringLiteral("default"));
    QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, WAIT_MS);

    // The next batch's notification takes the place of this one.
    notice->show(FINISHED_SUMMARY, QStringLiteral("2 converted"), [] {});
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("notify")).size(), 2, WAIT_MS);
    QVERIFY(fakes->log.starting(QStringLiteral("notify"))
                .constLast()
                .startsWith(QStringLiteral("notify Quillmoth|1|")));
    fakes->notifications.click(1, QStringLiteral("default"));
    fakes->notifications.click(2, QStringLiteral("default"));
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.all().size(), 2, WAIT_MS);
    QCOMPARE(clicks, 1);
}

void TestDesktopDbus::launcher_progress_steps_and_hides()
{
    const std::unique_ptr<TaskbarProgress> taskbar = make_taskbar_progress();
    taskbar->show(0);
    taskbar->show(0.25);
    taskbar->show(0.2549); // the same whole percent: nothing new to draw
    taskbar->show(1);
    taskbar->hide();
    taskbar->hide();
    taskbar->show(0.5); // a mark after the second hide, which sent nothing
    const QString entry = QStringLiteral("launcher application://com.tarnwick.quillmoth.desktop ");
    const QStringList expected = {
        entry + "progress=0 progress-visible=true", entry + "progress=0.25 progress-visible=true",
        entry + "progress=1 progress-visible=true", entry + "progress-visible=false",
        entry + "progress=0.5 progress-visible=true"};
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.all().size(), expected.size(), WAIT_MS);
    QCOMPARE(fakes->log.all(), expected);
}

void TestDesktopDbus::batch_keeps_the_computer_awake_data()
{
    QTest::addColumn<bool>("portal");
    QTest::addColumn<QString>("end"); // how the batch ends
    QTest::newRow("portal, batch done") << true << "done";
    QTest::newRow("portal, batch cancelled") << true << "cancel";
    QTest::newRow("portal, window closed") << true << "close";
    QTest::newRow("login1, batch done") << false << "done";
    QTest::newRow("login1, window closed") << false << "close";
}

void TestDesktopDbus::batch_keeps_the_computer_awake()
{
    QFETCH(bool, portal);
    QFETCH(QString, end);
    fakes->offer_portal(portal);
    const QString go = dir->filePath(QStringLiteral("go"));
    DesktopServices desktop;
    std::unique_ptr<EncoderWindow> window = make_window(desktop);
    QVERIFY(window);
    // The second file runs until the test has looked: it ends when told, or never.
    child<QListWidget>(*window, "file_list")
        ->addItems(
            {input("a.mp3", ""), input("b.mp3", end == u"done" ? "wait-for " + go : "hang")});
    MessageBoxCloser closer;
    child<QPushButton>(*window, "encode_btn")->click();

    const QString asked = portal ? QStringLiteral("portal inhibit") : QStringLiteral("login1");
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(asked).size(), 1, WAIT_MS);
    const QString call = fakes->log.starting(asked).constFirst();
    QVERIFY2(call.contains(QStringLiteral("Converting 2 files")), qPrintable(call));
    if (portal) {
        QVERIFY2(call.startsWith(QStringLiteral("portal inhibit window= flags=4 ")),
                 qPrintable(call));
    }
    // Held while the batch runs.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(*window, "status_label")->text(),
                              QStringLiteral("Encoding file 2/2: b.mp3"), WAIT_MS);
    if (!portal)
        QTRY_COMPARE_WITH_TIMEOUT(fakes->login1.open_holds(), 1, WAIT_MS);
    QVERIFY(fakes->log.starting(QStringLiteral("portal close")).isEmpty());

    if (end == u"done")
        QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    if (end == u"cancel")
        child<QPushButton>(*window, "cancel_btn")->click();
    if (end == u"close")
        window.reset();
    else
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    if (portal) {
        QTRY_COMPARE_WITH_TIMEOUT(
            fakes->log.starting(QStringLiteral("portal close")),
            QStringList{QStringLiteral("portal close ") + call.section(QStringLiteral(" -> "), 1)},
            WAIT_MS);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(fakes->login1.open_holds(), 0, WAIT_MS);
    }
    QVERIFY(warnings.isEmpty());
}

void TestDesktopDbus::unanswered_portal_delays_nothing()
{
    fakes->portal.answers.hold();
    DesktopServices desktop;
    const std::unique_ptr<EncoderWindow> window = make_window(desktop);
    QVERIFY(window);
    // The first file runs until the portal has been asked, so that the whole batch runs while
    // the question is open.
    const QString go = dir->filePath(QStringLiteral("go"));
    child<QListWidget>(*window, "file_list")
        ->addItems({input("a.mp3", "wait-for " + go), input("b.mp3", "")});
    MessageBoxCloser closer;
    child<QPushButton>(*window, "encode_btn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("portal inhibit")).size(), 1,
                              WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(*window, "status_label")->text(),
                              QStringLiteral("Encoding file 1/2: a.mp3"), WAIT_MS);
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QCOMPARE(child<QTextEdit>(*window, "log_text")->toPlainText().split(u'\n').constLast(),
             QStringLiteral("Completed 2/2 files"));
    QVERIFY(fakes->log.starting(QStringLiteral("portal close")).isEmpty());

    // Its late answer is given back at once.
    fakes->portal.answers.answer();
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("portal close")).size(), 1,
                              WAIT_MS);
    QVERIFY(fakes->log.starting(QStringLiteral("login1")).isEmpty());
}

void TestDesktopDbus::notification_only_when_the_end_goes_unseen_data()
{
    QTest::addColumn<bool>("window_in_front");
    QTest::newRow("window in front") << true;
    QTest::newRow("another window in front") << false;
}

void TestDesktopDbus::notification_only_when_the_end_goes_unseen()
{
    QFETCH(bool, window_in_front);
    {
        DesktopServices desktop;
        const std::unique_ptr<EncoderWindow> window = make_window(desktop);
        QVERIFY(window);
        QWidget other;
        if (!window_in_front) {
            other.show();
            other.activateWindow();
            QTRY_VERIFY(other.isActiveWindow());
        }
        child<QListWidget>(*window, "file_list")
            ->addItems({input("a.mp3", ""), input("b.mp3", "exit 1")});
        MessageBoxCloser closer;
        child<QPushButton>(*window, "encode_btn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
        if (!window_in_front) {
            QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("notify")).size(), 1,
                                      WAIT_MS);
            const QString notice = fakes->log.starting(QStringLiteral("notify")).constFirst();
            QVERIFY2(notice.contains(QStringLiteral("|Conversion finished|1 converted, 1 failed|")),
                     qPrintable(notice));
            // A click on it brings the window to the front.
            QVERIFY(!window->isActiveWindow());
            fakes->notifications.click(notice.section(QStringLiteral(" -> "), 1).toUInt(),
                                       QStringLiteral("default"));
            QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), WAIT_MS);
        }
    }
    wait_until_all_is_heard();
    QCOMPARE(fakes->log.starting(QStringLiteral("notify")).size(), window_in_front ? 0 : 1);
}

void TestDesktopDbus::launcher_follows_the_batch()
{
    {
        DesktopServices desktop;
        const std::unique_ptr<EncoderWindow> window = make_window(desktop);
        QVERIFY(window);
        child<QListWidget>(*window, "file_list")
            ->addItems({input("a.mp3", ""), input("b.mp3", ""), input("c.mp3", "")});
        MessageBoxCloser closer;
        child<QPushButton>(*window, "encode_btn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    }
    wait_until_all_is_heard();

    // By whole percents: a third of the batch is 0.333...
    QStringList shown;
    const QString entry = QStringLiteral("launcher application://com.tarnwick.quillmoth.desktop ");
    for (const QString& update : fakes->log.starting(entry)) {
        const QString properties = update.mid(entry.size());
        if (properties.endsWith(QStringLiteral("progress-visible=true")))
            shown << QString::number(
                int(properties.section(u' ', 0, 0).section(u'=', 1).toDouble() * 100));
        else
            shown << properties;
    }
    QCOMPARE(shown, QStringList({"0", "33", "66", "100", "progress-visible=false"}));
}

void TestDesktopDbus::no_bus_changes_nothing()
{
    {
        DesktopServices desktop([] { return parts_on(NO_BUS, NO_BUS); });
        const std::unique_ptr<EncoderWindow> window = make_window(desktop);
        QVERIFY(window);
        child<QListWidget>(*window, "file_list")
            ->addItems({input("a.mp3", ""), input("b.mp3", "exit 1")});
        MessageBoxCloser closer;
        child<QPushButton>(*window, "encode_btn")->click();
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
        QCOMPARE(closer.seen, QStringList{"Complete|All encoding jobs finished!"});
        QCOMPARE(child<QTextEdit>(*window, "log_text")->toPlainText().split(u'\n'),
                 QStringList({"Starting batch encode of 2 file(s)...",
                              "Note: VP9/WebM encoding can be slow. Please be patient.",
                              "--- Starting file 1/2: a.mp3 ---", "\u2713 a_encoded.mp3: Success",
                              "Completed 1/2 files", "--- Starting file 2/2: b.mp3 ---",
                              "\u2717 b_encoded.mp3: FFmpeg error: Unknown error",
                              "Completed 2/2 files"}));
    } // the services' thread has ended: all they had to say is said
    QDBusConnection::disconnectFromBus(QStringLiteral("parts session"));
    QDBusConnection::disconnectFromBus(QStringLiteral("parts system"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.constFirst().startsWith(GIVEN_UP), qPrintable(warnings.constFirst()));
    QVERIFY(fakes->log.all().isEmpty());
}

int main(int argc, char** argv)
{
    // Both buses run before anything could connect to the real ones; the second stands in
    // for the system bus.
    PrivateBus session;
    PrivateBus system;
    qputenv("DBUS_SESSION_BUS_ADDRESS", session.address.toLocal8Bit());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", system.address.toLocal8Bit());
    QApplication app(argc, argv);
    TestDesktopDbus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_dbus.moc"
