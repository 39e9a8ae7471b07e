// What the program asks of a Linux desktop over D-Bus, against fake services of our own on
// private buses (one stands in for the system bus): the computer kept awake through the
// portal, or logind where the session has no portal, notifications and launcher progress, and
// logind's suspend and power off after a batch; first each service alone, then through the
// window running batches.

#include "desktop/batch_desktop_texts.h"
#include "desktop/desktop_services.h"
#include "desktop/finished_notice_dbus.h"
#include "desktop/session_power_dbus.h"
#include "desktop/sleep_inhibitor_dbus.h"
#include "desktop/taskbar_progress_dbus.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_desktop_services.h"
#include "support/fake_ffmpeg.h"
#include "support/private_bus.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>

Q_DECLARE_METATYPE(PowerAction)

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
            std::make_unique<DbusFinishedNotice>(session),
            std::make_unique<DbusSessionPower>(system)};
}

// What the services were told of their power abilities, and on which thread.
struct PowerAnswers
{
    QList<PowerAbilities> heard;
    bool on_main_thread = true;

    std::function<void(const PowerAbilities&)> receiver()
    {
        return [this](const PowerAbilities& abilities) {
            on_main_thread = on_main_thread && QThread::currentThread() == qApp->thread();
            heard << abilities;
        };
    }
};

} // namespace

// Marks sent by the fakes after other signals: once this has heard one, every signal they sent
// before it has reached the receivers on this thread, which hear them in the bus's order.
class MarkListener : public QObject
{
    Q_OBJECT

public:
    MarkListener()
    {
        QDBusConnection::sessionBus().connect(QString(), PATH, INTERFACE, QStringLiteral("Mark"),
                                              this, SLOT(on_mark(QString)));
    }
    // Sends a mark from the fakes' end of the session bus and waits until it is heard here.
    bool mark(const QDBusConnection& fakes_session)
    {
        const QString name = QString::number(++sent);
        QDBusMessage mark = QDBusMessage::createSignal(PATH, INTERFACE, QStringLiteral("Mark"));
        mark << name;
        return fakes_session.send(mark) &&
               QTest::qWaitFor([&] { return heard.contains(name); }, WAIT_MS);
    }

private slots:
    void on_mark(const QString& name) { heard << name; }

private:
    inline static const QString PATH = QStringLiteral("/mark");
    inline static const QString INTERFACE = QStringLiteral("com.tarnwick.quillmoth.TestMark");
    QStringList heard;
    int sent = 0;
};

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
    void a_closed_notification_is_no_longer_ours();
    void launcher_progress_steps_and_hides();
    void pause_gives_the_computer_back_data();
    void pause_gives_the_computer_back();
    void power_abilities_data();
    void power_abilities();
    void a_silent_logind_holds_up_nothing();
    void carry_out_data();
    void carry_out();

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

void TestDesktopDbus::a_closed_notification_is_no_longer_ours()
{
    const std::unique_ptr<FinishedNotice> notice = make_finished_notice();
    int clicks = 0;
    notice->show(FINISHED_SUMMARY, QStringLiteral("3 converted"), [&] { ++clicks; });
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("notify")).size(), 1, WAIT_MS);
    // Its number is known once a click on it counts.
    fakes->notifications.click(1, QStringLiteral("default"));
    QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, WAIT_MS);

    // Closing another notification changes nothing; once ours is closed, the server may give
    // its number to another program's notification, whose click is not ours.
    MarkListener marks;
    fakes->notifications.close(5, 2);
    fakes->notifications.click(1, QStringLiteral("default"));
    QVERIFY(marks.mark(fakes->session));
    QCOMPARE(clicks, 2);
    fakes->notifications.close(1, 2);
    fakes->notifications.click(1, QStringLiteral("default"));
    QVERIFY(marks.mark(fakes->session));
    QCOMPARE(clicks, 2);

    // Nor does the next batch's notification try to replace the closed one.
    notice->show(FINISHED_SUMMARY, QStringLiteral("2 converted"), [] {});
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("notify")).size(), 2, WAIT_MS);
    const QString second = fakes->log.starting(QStringLiteral("notify")).constLast();
    QVERIFY2(second.startsWith(QStringLiteral("notify Quillmoth|0|")), qPrintable(second));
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

void TestDesktopDbus::pause_gives_the_computer_back_data()
{
    QTest::addColumn<bool>("portal");
    QTest::newRow("portal") << true;
    QTest::newRow("no portal: login1") << false;
}

void TestDesktopDbus::pause_gives_the_computer_back()
{
    QFETCH(bool, portal);
    fakes->offer_portal(portal);
    const QString asked = portal ? QStringLiteral("portal inhibit") : QStringLiteral("login1");
    const auto held = [&](int holds) {
        // The portal's holds, each closed on release; logind's, each open while its
        // descriptor is.
        if (!portal)
            return fakes->login1.open_holds() == 1;
        const QStringList inhibits = fakes->log.starting(asked);
        return inhibits.size() == holds &&
               fakes->log.starting(QStringLiteral("portal close")).size() == holds - 1;
    };
    const auto released = [&](int holds) {
        return portal ? fakes->log.starting(QStringLiteral("portal close")).size() == holds
                      : fakes->login1.open_holds() == 0;
    };
    const QString entry = QStringLiteral("launcher application://com.tarnwick.quillmoth.desktop ");
    {
        DesktopServices desktop;
        desktop.batch_started(4);
        desktop.batch_progress(0.25);
        QTRY_VERIFY_WITH_TIMEOUT(held(1), WAIT_MS);

        desktop.batch_paused();
        QTRY_VERIFY_WITH_TIMEOUT(released(1), WAIT_MS);
        desktop.batch_resumed();
        QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(asked).size(), 2, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(held(2), WAIT_MS);
        // Asked again as at the start.
        const QStringList inhibits = fakes->log.starting(asked);
        QCOMPARE(inhibits.constLast().section(QStringLiteral(" -> "), 0, 0),
                 inhibits.constFirst().section(QStringLiteral(" -> "), 0, 0));
        QVERIFY2(inhibits.constLast().contains(QStringLiteral("Converting 4 files")),
                 qPrintable(inhibits.constLast()));
        // The paused batch's progress stayed on the taskbar all along.
        wait_until_all_is_heard();
        QCOMPARE(fakes->log.starting(entry),
                 QStringList({entry + "progress=0 progress-visible=true",
                              entry + "progress=0.25 progress-visible=true"}));

        // The hold taken again is the one that the end gives back.
        desktop.batch_ended({1, 0, 0, false}, false);
        QTRY_VERIFY_WITH_TIMEOUT(released(2), WAIT_MS);
    }
    if (portal) {
        const QStringList inhibits = fakes->log.starting(asked);
        QStringList closes;
        for (const QString& inhibit : inhibits)
            closes << QStringLiteral("portal close ") + inhibit.section(QStringLiteral(" -> "), 1);
        QCOMPARE(fakes->log.starting(QStringLiteral("portal close")), closes);
    }
    QVERIFY(warnings.isEmpty());
}

void TestDesktopDbus::power_abilities_data()
{
    QTest::addColumn<QString>("can_suspend");
    QTest::addColumn<QString>("can_power_off");
    // "offered", "missing" from the bus, "no bus", or "none": no service to ask at all
    QTest::addColumn<QString>("login1");
    QTest::addColumn<bool>("suspend");
    QTest::addColumn<bool>("power_off");
    QTest::newRow("yes, no") << "yes"
                             << "no"
                             << "offered" << true << false;
    QTest::newRow("challenge, na") << "challenge"
                                   << "na"
                                   << "offered" << true << false;
    QTest::newRow("no, challenge") << "no"
                                   << "challenge"
                                   << "offered" << false << true;
    QTest::newRow("na, yes") << "na"
                             << "yes"
                             << "offered" << false << true;
    QTest::newRow("something else") << "maybe"
                                    << "YES"
                                    << "offered" << false << false;
    // An error's message is no answer, even one that reads like it.
    QTest::newRow("errors") << "error yes"
                            << "error challenge"
                            << "offered" << false << false;
    QTest::newRow("no logind on the bus") << "yes"
                                          << "yes"
                                          << "missing" << false << false;
    QTest::newRow("no system bus") << "yes"
                                   << "yes"
                                   << "no bus" << false << false;
    QTest::newRow("no way on this platform") << "yes"
                                             << "yes"
                                             << "none" << false << false;
}

void TestDesktopDbus::power_abilities()
{
    QFETCH(QString, can_suspend);
    QFETCH(QString, can_power_off);
    QFETCH(QString, login1);
    QFETCH(bool, suspend);
    QFETCH(bool, power_off);
    fakes->login1.answer_abilities(can_suspend, can_power_off);
    fakes->offer_login1(login1 == u"offered");
    const QString session = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QString system =
        login1 == u"no bus" ? NO_BUS : qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    PowerAnswers answers;
    {
        DesktopServices desktop([=] {
            DesktopParts parts = parts_on(session, system);
            if (login1 == u"none")
                parts.power.reset();
            return parts;
        });
        desktop.ask_power_abilities(answers.receiver());
        QVERIFY2(QTest::qWaitFor([&] { return !answers.heard.isEmpty(); }, WAIT_MS),
                 "no answer came");
        // A second question's answer comes after everything the first could still bring: the
        // replies reach the services in order, and their answers reach this thread in order.
        PowerAnswers later;
        desktop.ask_power_abilities(later.receiver());
        QVERIFY2(QTest::qWaitFor([&] { return !later.heard.isEmpty(); }, WAIT_MS),
                 "no answer to the second question came");
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("parts session"));
    QDBusConnection::disconnectFromBus(QStringLiteral("parts system"));
    QVERIFY(answers.on_main_thread);
    QCOMPARE(answers.heard.size(), 1);
    QCOMPARE(answers.heard.constFirst().suspend, suspend);
    QCOMPARE(answers.heard.constFirst().power_off, power_off);
    // Asking does nothing.
    QCOMPARE(fakes->log.starting(QStringLiteral("login1")), QStringList());
}

void TestDesktopDbus::a_silent_logind_holds_up_nothing()
{
    fakes->login1.answers.hold();
    PowerAnswers answers;
    DesktopServices desktop;
    desktop.ask_power_abilities(answers.receiver());
    // The services go on while logind keeps its answers: the next batch is kept awake.
    desktop.batch_started(2);
    QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("portal inhibit")).size(), 1,
                              WAIT_MS);
    QVERIFY(answers.heard.isEmpty());
    // Its answers, when they come, are what the window hears; a services' thread that had
    // waited for them would have given up on them by then and heard "cannot".
    fakes->login1.answers.answer();
    QTRY_COMPARE_WITH_TIMEOUT(answers.heard.size(), 1, WAIT_MS);
    QVERIFY(answers.heard.constFirst().suspend);
    QVERIFY(answers.heard.constFirst().power_off);
    QVERIFY(answers.on_main_thread);
    desktop.batch_ended({2, 0, 0, false}, false);
}

void TestDesktopDbus::carry_out_data()
{
    QTest::addColumn<PowerAction>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("suspend") << PowerAction::Suspend << "login1 suspend true";
    QTest::newRow("power off") << PowerAction::PowerOff << "login1 poweroff true";
}

void TestDesktopDbus::carry_out()
{
    QFETCH(PowerAction, action);
    QFETCH(QString, expected);
    {
        DesktopServices desktop;
        desktop.carry_out(action);
        QTRY_COMPARE_WITH_TIMEOUT(fakes->log.starting(QStringLiteral("login1")).size(), 1, WAIT_MS);
    }
    QCOMPARE(fakes->log.all(), QStringList{expected});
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
