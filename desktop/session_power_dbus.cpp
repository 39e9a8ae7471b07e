#include "desktop/session_power_dbus.h"

#include "desktop/dbus_calls.h"

#include <QDBusMessage>
#include <QDBusPendingReply>

#include <memory>

namespace {

QDBusMessage login1_call(const QString& method)
{
    return QDBusMessage::createMethodCall(LOGIN1_SERVICE, LOGIN1_PATH, LOGIN1_MANAGER, method);
}

// "challenge" means the system asks the user (a password) before it does it: still offered.
bool may(const QDBusPendingReply<QString>& reply)
{
    return !reply.isError() && (reply.value() == u"yes" || reply.value() == u"challenge");
}

} // namespace

DbusSessionPower::DbusSessionPower(QDBusConnection system) : system(std::move(system)) {}

void DbusSessionPower::ask(std::function<void(const PowerAbilities&)> answer)
{
    if (!system.isConnected()) {
        QMetaObject::invokeMethod(
            &calls, [answer = std::move(answer)] { answer(PowerAbilities()); },
            Qt::QueuedConnection);
        return;
    }
    // Both questions go out at once; the answer waits for the second reply.
    struct Asking
    {
        std::function<void(const PowerAbilities&)> answer;
        PowerAbilities abilities;
        int replies_due = 2;
    };
    auto asking = std::make_shared<Asking>();
    asking->answer = std::move(answer);
    const auto ask_for = [this, asking](const QString& method, bool PowerAbilities::*ability) {
        on_reply<QDBusPendingReply<QString>>(
            calls, system.asyncCall(login1_call(method)),
            [asking, ability](const QDBusPendingReply<QString>& reply) {
                asking->abilities.*ability = may(reply);
                if (--asking->replies_due == 0)
                    asking->answer(asking->abilities);
            });
    };
    ask_for(QStringLiteral("CanSuspend"), &PowerAbilities::suspend);
    ask_for(QStringLiteral("CanPowerOff"), &PowerAbilities::power_off);
}

void DbusSessionPower::carry_out(PowerAction action)
{
    QDBusMessage call = login1_call(action == PowerAction::Suspend ? QStringLiteral("Suspend")
                                                                   : QStringLiteral("PowerOff"));
    // Interactive: where the system wants a password first, it asks the user for it.
    call << true;
    // Sent without a reply expected: logind may take its time, or answer only after waking up.
    system.send(call);
}

std::unique_ptr<SessionPower> make_session_power()
{
    return std::make_unique<DbusSessionPower>(QDBusConnection::systemBus());
}
