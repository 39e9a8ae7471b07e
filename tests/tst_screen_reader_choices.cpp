// What a screen reader hears of the window's lists, read over AT-SPI as the reader itself reads
// it: the "When done" choices that the session may not carry out are told as unavailable, the
// others as available. The screen reader is on before the window is made, as when it runs
// before Quillmoth starts, so the window is built with Qt's screen-reader bridge already
// listening. A real X server, a private session bus with the accessibility bus's parts of our
// own, and a private system bus with a fake logind.

#include "batch/power_abilities.h"
#include "desktop/desktop_services.h"
#include "support/fake_accessibility_bus.h"
#include "support/fake_desktop_services.h"
#include "support/private_bus.h"
#include "support/test_limits.h"
#include "support/xvfb_server.h"
#include "ui/encoder_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTest>

namespace {

// AT-SPI's state bits.
constexpr int ATSPI_STATE_ENABLED = 8;
constexpr int ATSPI_STATE_SELECTED = 23;
constexpr int ATSPI_STATE_SENSITIVE = 24;
constexpr int ATSPI_STATE_MANAGES_DESCENDANTS = 31;

const QString ACCESSIBLE = QStringLiteral("org.a11y.atspi.Accessible");

// Asks the program's screen-reader bridge as a screen reader does, over a connection of its
// own. Each call goes out at once and is awaited with the event loop running, so that the
// bridge, on this very main thread, can answer it.
class AtspiReader
{
public:
    static constexpr const char* CONNECTION = "screen reader";

    explicit AtspiReader(const QString& address)
        : bus(QDBusConnection::connectToBus(address, QLatin1String(CONNECTION)))
    {}
    ~AtspiReader() { QDBusConnection::disconnectFromBus(QLatin1String(CONNECTION)); }
    Q_DISABLE_COPY_MOVE(AtspiReader)

    // The answer's arguments; empty (and `failure` set) on an error or no answer.
    QList<QVariant> ask(const AtspiReference& object, const QString& interface,
                        const QString& method, const QList<QVariant>& arguments = {})
    {
        // After one has failed, the rest would only wait for the same silence.
        if (!failure.isEmpty())
            return {};
        QDBusMessage call =
            QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
        call.setArguments(arguments);
        QDBusPendingCall pending = bus.asyncCall(call, WAIT_MS);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, WAIT_MS) ||
            pending.isError()) {
            failure = method + u' ' + object.path.path() + u' ' + pending.error().message();
            return {};
        }
        return pending.reply().arguments();
    }

    QList<AtspiReference> children(const AtspiReference& object)
    {
        const QList<QVariant> answer = ask(object, ACCESSIBLE, QStringLiteral("GetChildren"));
        if (answer.isEmpty())
            return {};
        return qdbus_cast<QList<AtspiReference>>(answer.constFirst());
    }

    QString name(const AtspiReference& object)
    {
        const QList<QVariant> answer =
            ask(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {ACCESSIBLE, QStringLiteral("Name")});
        return answer.isEmpty()
                   ? QString()
                   : qvariant_cast<QDBusVariant>(answer.constFirst()).variant().toString();
    }

    QString role_name(const AtspiReference& object)
    {
        const QList<QVariant> answer = ask(object, ACCESSIBLE, QStringLiteral("GetRoleName"));
        return answer.isEmpty() ? QString() : answer.constFirst().toString();
    }

    // Whether the object's state set holds `bit`.
    bool has_state(const AtspiReference& object, int bit)
    {
        const QList<QVariant> answer = ask(object, ACCESSIBLE, QStringLiteral("GetState"));
        if (answer.isEmpty())
            return false;
        const auto bits = qdbus_cast<QList<uint>>(answer.constFirst());
        return bits.size() > bit / 32 && (bits.at(bit / 32) & (1u << (bit % 32))) != 0;
    }

    // Whether the object is told as usable: both ENABLED and SENSITIVE, as screen readers
    // look at either.
    bool usable(const AtspiReference& object)
    {
        return has_state(object, ATSPI_STATE_ENABLED) && has_state(object, ATSPI_STATE_SENSITIVE);
    }

    // The AT-SPI interfaces that the object offers besides Accessible.
    QStringList interfaces(const AtspiReference& object)
    {
        const QList<QVariant> answer = ask(object, ACCESSIBLE, QStringLiteral("GetInterfaces"));
        return answer.isEmpty() ? QStringList() : answer.constFirst().toStringList();
    }

    // The first object under `root`, breadth first, with this role for which `wanted` holds.
    template <typename Wanted>
    AtspiReference find(const AtspiReference& root, const QString& role, Wanted wanted)
    {
        QList<AtspiReference> waiting{root};
        while (!waiting.isEmpty() && failure.isEmpty()) {
            const AtspiReference object = waiting.takeFirst();
            if (role_name(object) == role && wanted(object))
                return object;
            waiting += children(object);
        }
        return {};
    }

    QString failure;

private:
    QDBusConnection bus;
};

// The names of the entries of a combo box's list, each with whether it is told as usable.
QStringList told_entries(AtspiReader& reader, const AtspiReference& combo)
{
    QStringList told;
    const QList<AtspiReference> lists = reader.children(combo);
    if (lists.size() != 1)
        return {QStringLiteral("%1 lists").arg(lists.size())};
    for (const AtspiReference& entry : reader.children(lists.constFirst())) {
        told << reader.name(entry) + (reader.usable(entry) ? QStringLiteral(": usable")
                                                           : QStringLiteral(": unusable"));
    }
    return told;
}

} // namespace

class TestScreenReaderChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void when_done_choices_told_as_offered_data();
    void when_done_choices_told_as_offered();
    void file_list_keeps_its_own_entries();

private:
    std::unique_ptr<FakeAccessibilityBus> accessibility;
    std::unique_ptr<FakeDesktopServices> fakes;
    AtspiReference program; // the root of the program's tree
};

void TestScreenReaderChoices::initTestCase()
{
    const QString session = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QString system = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    QVERIFY2(!session.isEmpty() && !system.isEmpty() && QGuiApplication::platformName() == u"xcb",
             "no private bus or no X server (are dbus-daemon and Xvfb installed?)");
    fakes = std::make_unique<FakeDesktopServices>(session, system);
    QVERIFY(fakes->connected());
    accessibility = std::make_unique<FakeAccessibilityBus>(session);
    QVERIFY(accessibility->start());
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, WAIT_MS));
    // The bridge registers its tree once it is on.
    QVERIFY(QTest::qWaitFor([&] { return !accessibility->registry->embedded().isEmpty(); },
                            WAIT_MS));
    program = {accessibility->registry->embedded(),
               QDBusObjectPath(QLatin1String(FakeAtspiRegistry::ROOT_PATH))};
}

void TestScreenReaderChoices::when_done_choices_told_as_offered_data()
{
    QTest::addColumn<QString>("can_suspend");
    QTest::addColumn<QString>("can_power_off");
    QTest::addColumn<QStringList>("told");

    const auto entries = [](const char* suspend, const char* power_off) {
        return QStringList{QStringLiteral("Do nothing: usable"),
                           QStringLiteral("Quit Quillmoth: usable"),
                           QStringLiteral("Suspend: ") + QLatin1String(suspend),
                           QStringLiteral("Power off: ") + QLatin1String(power_off)};
    };
    QTest::newRow("neither") << QStringLiteral("no") << QStringLiteral("na")
                             << entries("unusable", "unusable");
    QTest::newRow("suspend only") << QStringLiteral("yes") << QStringLiteral("no")
                                  << entries("usable", "unusable");
    QTest::newRow("power off only")
        << QStringLiteral("no") << QStringLiteral("challenge") << entries("unusable", "usable");
    QTest::newRow("both") << QStringLiteral("yes") << QStringLiteral("yes")
                          << entries("usable", "usable");
}

void TestScreenReaderChoices::when_done_choices_told_as_offered()
{
    QFETCH(QString, can_suspend);
    QFETCH(QString, can_power_off);
    QFETCH(QStringList, told);

    fakes->login1.answer_abilities(can_suspend, can_power_off);
    fakes->offer_login1(true);
    DesktopServices desktop;
    auto window = std::make_unique<EncoderWindow>();
    window->set_desktop(&desktop);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("when_done_combo"));
    // The desktop's answer has arrived once the list shows it.
    const auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    const QList<bool> offered{told.at(2).endsWith(u": usable"), told.at(3).endsWith(u": usable")};
    QVERIFY(QTest::qWaitFor(
        [&] {
            return QList<bool>{model->item(2)->isEnabled(), model->item(3)->isEnabled()} == offered;
        },
        WAIT_MS));
    combo->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));

    AtspiReader reader(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    // A combo box is named after its current entry: the list is known by an entry of its own.
    const AtspiReference heard =
        reader.find(program, QStringLiteral("combo box"), [&](const AtspiReference& object) {
            return told_entries(reader, object).filter(QStringLiteral("Power off: ")).size() == 1;
        });
    QVERIFY2(reader.failure.isEmpty(), qPrintable(reader.failure));
    QVERIFY2(!heard.service.isEmpty(), "no \"When done\" combo box in the program's tree");
    QCOMPARE(told_entries(reader, heard), told);
    QVERIFY2(reader.failure.isEmpty(), qPrintable(reader.failure));

    combo->hidePopup();
    window.reset();
    fakes->offer_login1(false);
}

// Only the "When done" list speaks for its entries: the file list stays Qt's own, a table that
// says it manages its entries, each of which a screen reader can select through its actions.
void TestScreenReaderChoices::file_list_keeps_its_own_entries()
{
    // As in any window after the first, every list of the window is made once the choice list's
    // way of telling its entries is known to Qt.
    {
        const EncoderWindow before;
    }
    EncoderWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* files = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    const QStringList paths{QStringLiteral("/music/a.flac"), QStringLiteral("/music/b.flac"),
                            QStringLiteral("/music/c.flac")};
    files->addItems(paths);
    files->setCurrentRow(1);

    AtspiReader reader(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    const AtspiReference list =
        reader.find(program, QStringLiteral("list"), [&](const AtspiReference& object) {
            return reader.name(object) == u"Input Files";
        });
    QVERIFY2(reader.failure.isEmpty(), qPrintable(reader.failure));
    QVERIFY2(!list.service.isEmpty(), "no \"Input Files\" list in the program's tree");
    QVERIFY2(reader.interfaces(list).contains(u"org.a11y.atspi.Table"),
             qPrintable(reader.interfaces(list).join(u' ')));
    QVERIFY(reader.has_state(list, ATSPI_STATE_MANAGES_DESCENDANTS));
    const QList<AtspiReference> entries = reader.children(list);
    QCOMPARE(entries.size(), paths.size());
    for (int row = 0; row < entries.size(); ++row) {
        QCOMPARE(reader.name(entries.at(row)), paths.at(row));
        QVERIFY2(reader.interfaces(entries.at(row)).contains(u"org.a11y.atspi.Action"),
                 qPrintable(reader.interfaces(entries.at(row)).join(u' ')));
        QCOMPARE(reader.has_state(entries.at(row), ATSPI_STATE_SELECTED), row == 1);
    }
    QVERIFY2(reader.failure.isEmpty(), qPrintable(reader.failure));
}

int main(int argc, char** argv)
{
    Xvfb xvfb;
    PrivateBus session;
    PrivateBus system;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", xvfb.display.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", session.address.toLocal8Bit());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", system.address.toLocal8Bit());
    // As a screen reader that is on when the program starts has it.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    TestScreenReaderChoices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_reader_choices.moc"
