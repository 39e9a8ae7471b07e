#pragma once

#include "batch/power_abilities.h"
#include "desktop/session_power.h"

#include <QDBusConnection>
#include <QObject>

// Suspend and power off through logind (org.freedesktop.login1) on the system bus. Whether the
// session may comes from CanSuspend and CanPowerOff: "yes", or "challenge" where the system
// asks for a password first, allow it. Every call is asynchronous: a logind that is missing
// answers "cannot", one that is stuck holds up nothing.
class DbusSessionPower : public SessionPower
{
public:
    explicit DbusSessionPower(QDBusConnection system);

    void ask(std::function<void(const PowerAbilities&)> answer) override;
    void carry_out(PowerAction action) override;

private:
    Q_DISABLE_COPY_MOVE(DbusSessionPower)

    QDBusConnection system;
    QObject calls; // the parent of the questions in flight: no answer outlives this object
};
