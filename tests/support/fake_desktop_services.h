#pragma once

// Small stand-ins for the desktop's services, each a D-Bus object on a private bus: the desktop
// portal's Inhibit, logind's Inhibit, the notification server, and a dock that listens to
// launcher entries. They live on a thread of their own, so that they answer whatever the code
// under test does meanwhile, and write what they hear to one log that the test reads.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// What the fakes heard, in order; read from any thread.
class FakeLog
{
public:
    void add(const QString& line)
    {
        const QMutexLocker locker(&lock);
        lines << line;
    }
    QStringList all() const
    {
        const QMutexLocker locker(&lock);
        return lines;
    }
    QStringList starting(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : all()) {
            if (line.startsWith(prefix))
                found << line;
        }
        return found;
    }

private:
    mutable QMutex lock;
    QStringList lines;
};

// Answers that a fake keeps back, once asked to, until the test lets them go.
class HeldAnswers
{
public:
    explicit HeldAnswers(QDBusConnection bus) : bus(std::move(bus)) {}

    // Any thread.
    void hold() { holding = true; }
    void answer()
    {
        const QMutexLocker locker(&lock);
        for (const QDBusMessage& reply : std::as_const(held))
            bus.send(reply);
        held.clear();
    }

    // Inside a call: keeps its answer if answers are held.
    template <typename Value> void keep_if_held(QDBusContext& call, const Value& value)
    {
        if (!holding)
            return;
        call.setDelayedReply(true);
        const QMutexLocker locker(&lock);
        held << call.message().createReply(QVariant::fromValue(value));
    }

private:
    QDBusConnection bus;
    std::atomic_bool holding{false};
    QMutex lock;
    QList<QDBusMessage> held;
};

// A portal hold's request object: Close ends the hold.
class FakePortalRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    FakePortalRequest(FakeLog& log, QString path) : log(log), path(std::move(path)) {}

public slots:
    void Close() { log.add(QStringLiteral("portal close ") + path); }

private:
    FakeLog& log;
    const QString path;
};

// org.freedesktop.portal.Inhibit.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    FakePortal(FakeLog& log, QDBusConnection bus) : answers(bus), log(log), bus(std::move(bus)) {}

    HeldAnswers answers;

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options)
    {
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/fake/t%1").arg(++requests);
        auto* request = new FakePortalRequest(log, path);
        request->setParent(this);
        bus.registerObject(path, request, QDBusConnection::ExportAllSlots);
        log.add(QStringLiteral("portal inhibit window=%1 flags=%2 reason=%3 -> %4")
                    .arg(window)
                    .arg(flags)
                    .arg(options.value(QStringLiteral("reason")).toString(), path));
        answers.keep_if_held(*this, QDBusObjectPath(path));
        return QDBusObjectPath(path);
    }

private:
    FakeLog& log;
    QDBusConnection bus;
    int requests = 0;
};

// org.freedesktop.login1.Manager: Inhibit hands out one end of a pipe and keeps the other, on
// which it sees the end of file once every copy of the handed-out end is closed; CanSuspend and
// CanPowerOff say what the test chose ("error " and a text: an error reply with that text as its
// message); Suspend and PowerOff are logged with their argument.
class FakeLogin1 : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    FakeLogin1(FakeLog& log, QDBusConnection bus) : answers(std::move(bus)), log(log) {}
    ~FakeLogin1() override
    {
        for (const int fd : std::as_const(kept_ends))
            ::close(fd);
    }

    HeldAnswers answers;

    // Any thread: how many handed-out holds are still open.
    int open_holds()
    {
        const QMutexLocker locker(&lock);
        int open = 0;
        for (const int fd : std::as_const(kept_ends)) {
            char byte = 0;
            const ssize_t got = ::read(fd, &byte, 1);
            if (got < 0 && errno == EAGAIN)
                ++open;
        }
        return open;
    }

    // Any thread: what CanSuspend and CanPowerOff answer from now on.
    void answer_abilities(const QString& suspend, const QString& power_off)
    {
        const QMutexLocker locker(&lock);
        can_suspend = suspend;
        can_power_off = power_off;
    }

public slots:
    QString CanSuspend() { return can(can_suspend); }
    QString CanPowerOff() { return can(can_power_off); }
    void Suspend(bool interactive) { carried_out(QStringLiteral("suspend"), interactive); }
    void PowerOff(bool interactive) { carried_out(QStringLiteral("poweroff"), interactive); }

    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode)
    {
        log.add(QStringLiteral("login1 inhibit %1|%2|%3|%4").arg(what, who, why, mode));
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return {};
        {
            const QMutexLocker locker(&lock);
            kept_ends << ends[0];
        }
        QDBusUnixFileDescriptor handed(ends[1]); // a copy; ours closes below
        ::close(ends[1]);
        answers.keep_if_held(*this, handed);
        return handed;
    }

private:
    QString can(const QString& chosen)
    {
        QString told;
        {
            const QMutexLocker locker(&lock);
            told = chosen;
        }
        if (told.startsWith(QStringLiteral("error "))) {
            sendErrorReply(QDBusError::AccessDenied, told.mid(6));
            return {};
        }
        answers.keep_if_held(*this, told);
        return told;
    }
    void carried_out(const QString& what, bool interactive)
    {
        // A caller that waits for the answer would be kept waiting by a system that is busy
        // going to sleep.
        log.add(
            QStringLiteral("login1 %1 %2%3")
                .arg(what, interactive ? QStringLiteral("true") : QStringLiteral("false"),
                     message().isReplyRequired() ? QStringLiteral(" (reply wanted)") : QString()));
    }

    FakeLog& log;
    QMutex lock;
    QList<int> kept_ends;
    QString can_suspend = QStringLiteral("yes");
    QString can_power_off = QStringLiteral("yes");
};

// org.freedesktop.Notifications: numbers the notifications from 1.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    FakeNotifications(FakeLog& log, QDBusConnection bus) : log(log), bus(std::move(bus)) {}

    // Any thread: as if the user clicked on notification `id`.
    void click(uint id, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << action;
        bus.send(signal);
    }
    // Any thread: as if notification `id` went away (2: the user dismissed it).
    void close(uint id, uint reason)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("NotificationClosed"));
        signal << id << reason;
        bus.send(signal);
    }

public slots:
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expire_timeout)
    {
        const uint id = ++shown;
        log.add(QStringLiteral("notify %1|%2|%3|%4|%5|%6|desktop-entry=%7|%8 -> %9")
                    .arg(app_name)
                    .arg(replaces_id)
                    .arg(app_icon, summary, body, actions.join(u','),
                         hints.value(QStringLiteral("desktop-entry")).toString())
                    .arg(expire_timeout)
                    .arg(id));
        return id;
    }

private:
    FakeLog& log;
    QDBusConnection bus;
    uint shown = 0;
};

// A dock: hears every launcher entry's Update, from anyone on any path.
class FakeDock : public QObject
{
    Q_OBJECT

public:
    FakeDock(FakeLog& log, QDBusConnection bus) : log(log)
    {
        bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                    QStringLiteral("Update"), this, SLOT(on_update(QString, QVariantMap)));
    }

private slots:
    void on_update(const QString& app_uri, const QVariantMap& properties)
    {
        QStringList told;
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            told << it.key() + u'=' + it.value().toString();
        log.add(QStringLiteral("launcher %1 %2").arg(app_uri, told.join(u' ')));
    }

private:
    FakeLog& log;
};

// All of them, on a session and a system bus; `portal` and `login1` take their names only
// when a test asks for them.
class FakeDesktopServices
{
public:
    static constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
    static constexpr const char* LOGIN1_NAME = "org.freedesktop.login1";

    FakeDesktopServices(const QString& session_address, const QString& system_address)
        : session(QDBusConnection::connectToBus(session_address, QStringLiteral("fake session"))),
          system(QDBusConnection::connectToBus(system_address, QStringLiteral("fake system"))),
          portal(log, session), notifications(log, session), dock(log, session), login1(log, system)
    {
        for (QObject* fake :
             std::initializer_list<QObject*>{&portal, &notifications, &dock, &login1})
            fake->moveToThread(&thread);
        thread.start();
        session.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                               QDBusConnection::ExportAllSlots);
        session.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                               QDBusConnection::ExportAllSlots);
        session.registerService(QStringLiteral("org.freedesktop.Notifications"));
        system.registerObject(QStringLiteral("/org/freedesktop/login1"), &login1,
                              QDBusConnection::ExportAllSlots);
    }
    ~FakeDesktopServices()
    {
        thread.quit();
        thread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake session"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake system"));
    }
    Q_DISABLE_COPY_MOVE(FakeDesktopServices)

    bool connected() const
    {
        return session.isConnected() && system.isConnected() &&
               system.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing);
    }
    void offer_portal(bool offered)
    {
        offered ? session.registerService(QLatin1String(PORTAL_NAME))
                : session.unregisterService(QLatin1String(PORTAL_NAME));
    }
    void offer_login1(bool offered)
    {
        offered ? system.registerService(QLatin1String(LOGIN1_NAME))
                : system.unregisterService(QLatin1String(LOGIN1_NAME));
    }

    FakeLog log;
    QDBusConnection session;
    QDBusConnection system;
    FakePortal portal;
    FakeNotifications notifications;
    FakeDock dock;
    FakeLogin1 login1;

private:
    QThread thread;
};
