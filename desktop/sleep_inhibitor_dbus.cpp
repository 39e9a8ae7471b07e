/*
 * Asks the desktop portal to block suspending, and turns to logind only when the session bus is
 * not connected or the portal answers with an error. Each hold takes a new number, which its
 * replies carry along and compare with wanted_hold, so a reply that comes after a release or a
 * newer hold is recognised as stale. What has been granted sits in portal_request or
 * login1_descriptor, and release clears both before another hold begins.
 */
#include "desktop/sleep_inhibitor_dbus.h"

#include "common/product_names.h"
#include "desktop/dbus_calls.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString PORTAL_SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PORTAL_INHIBIT = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString PORTAL_REQUEST = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint PORTAL_SUSPEND = 4;
const QString NOT_CONNECTED = QStringLiteral("no bus");
const QString GIVEN_UP =
    QStringLiteral("Cannot keep the computer awake during this batch (desktop portal: %1; "
                   "login1: %2)");

// What a failed call says, on one line.
QString failure(const QDBusError& error)
{
    return error.message().simplified();
}

} // namespace

DbusSleepInhibitor::DbusSleepInhibitor(QDBusConnection session, QDBusConnection system)
    : session(std::move(session)), system(std::move(system))
{}

DbusSleepInhibitor::~DbusSleepInhibitor()
{
    release();
}

void DbusSleepInhibitor::hold(const QString& reason, const QString& window_id)
{
    release();
    // Numbers start at 1 and go up. If hold 1 is released and hold 2 asked for while the first
    // portal reply is under way, that reply compares 1 with 2 and its handle is closed instead of
    // stored.
    const int hold = ++last_hold;
    wanted_hold = hold;
    if (!session.isConnected()) {
        ask_login1(hold, reason, NOT_CONNECTED);
        return;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        PORTAL_SERVICE, PORTAL_PATH, PORTAL_INHIBIT, QStringLiteral("Inhibit"));
    inhibit << window_id << PORTAL_SUSPEND
            << QVariantMap{{QStringLiteral("reason"), QVariant(reason)}};
    on_reply<QDBusPendingReply<QDBusObjectPath>>(
        calls, session.asyncCall(inhibit),
        [this, hold, reason](const QDBusPendingReply<QDBusObjectPath>& reply) {
            if (reply.isError()) {
                // An error for a stale hold ends here: asking logind for it would bring a hold
                // that nobody wants.
                if (hold == wanted_hold)
                    ask_login1(hold, reason, failure(reply.error()));
                return;
            }
            if (hold == wanted_hold)
                portal_request = reply.value().path();
            else
                close_portal_request(reply.value().path()); // the batch has ended meanwhile
        });
}

void DbusSleepInhibitor::ask_login1(int hold, const QString& reason, const QString& portal_failure)
{
    // logind is the last resort, so with it gone too the warning carries both reasons and nothing
    // is held.
    if (!system.isConnected()) {
        qWarning().noquote() << GIVEN_UP.arg(portal_failure, NOT_CONNECTED);
        return;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        LOGIN1_SERVICE, LOGIN1_PATH, LOGIN1_MANAGER, QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("sleep") << QString::fromLatin1(APP_NAME) << reason
            << QStringLiteral("block");
    on_reply<QDBusPendingReply<QDBusUnixFileDescriptor>>(
        calls, system.asyncCall(inhibit),
        [this, hold, portal_failure](const QDBusPendingReply<QDBusUnixFileDescriptor>& reply) {
            if (reply.isError()) {
                if (hold == wanted_hold)
                    qWarning().noquote() << GIVEN_UP.arg(portal_failure, failure(reply.error()));
                return;
            }
            // A descriptor that comes after the release closes with the reply.
            if (hold == wanted_hold)
                login1_descriptor = reply.value();
        });
}

void DbusSleepInhibitor::release()
{
    // No hold is numbered 0, so replies still under way now match nothing.
    wanted_hold = 0;
    // The field is emptied as the handle is taken, so a second release sends no second Close.
    if (!portal_request.isEmpty())
        close_portal_request(std::exchange(portal_request, QString()));
    // Replacing the descriptor with an empty one closes it, which ends logind's hold.
    login1_descriptor = QDBusUnixFileDescriptor();
}

void DbusSleepInhibitor::close_portal_request(const QString& handle)
{
    // No answer is needed: the portal drops the hold, or it has already gone with the request.
    session.send(QDBusMessage::createMethodCall(PORTAL_SERVICE, handle, PORTAL_REQUEST,
                                                QStringLiteral("Close")));
}

std::unique_ptr<SleepInhibitor> make_sleep_inhibitor()
{
    return std::make_unique<DbusSleepInhibitor>(QDBusConnection::sessionBus(),
                                                QDBusConnection::systemBus());
}
