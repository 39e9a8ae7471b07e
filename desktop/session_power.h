#pragma once

#include "batch/power_abilities.h"

#include <functional>
#include <memory>

// Suspending or powering off the computer when a batch is done, where the session may.
class SessionPower
{
public:
    virtual ~SessionPower() = default;

    // Returns at once. `answer` runs once, later, on this object's thread, with what the session
    // may do: nothing where the system says no or cannot be asked. A system that stays silent
    // may leave it unanswered.
    virtual void ask(std::function<void(const PowerAbilities&)> answer) = 0;
    // Returns at once, without waiting to hear whether the system does it; the system may ask
    // the user first.
    virtual void carry_out(PowerAction action) = 0;
};

// This platform's, made on the thread that will use it; null where there is none.
std::unique_ptr<SessionPower> make_session_power();
