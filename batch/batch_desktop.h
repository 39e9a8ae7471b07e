#pragma once

#include "batch/batch_outcome.h"
#include "batch/power_abilities.h"

#include <functional>

// What a batch tells the desktop: that it started, how far it has got, that it paused or went
// on, and that it ended. The desktop keeps the computer awake while files convert and shows the
// progress in between, and tells the user of the end when the window is not in front. Each call
// returns at once, whatever the desktop does with it; without one a batch runs alone.
class BatchDesktop
{
public:
    virtual ~BatchDesktop() = default;

    virtual void batch_started(int files) = 0;
    // The batch line's figure, 0..1.
    virtual void batch_progress(double fraction) = 0;
    // A paused batch lets the computer sleep; the progress shown stays.
    virtual void batch_paused() = 0;
    virtual void batch_resumed() = 0;
    // Everything the start took is given back. With `tell_user`, the user hears of the end.
    virtual void batch_ended(const BatchOutcome& outcome, bool tell_user) = 0;

    // `answer` runs once, later, on the calling thread (the main thread), with what the session
    // may do; it never runs when the system does not answer.
    virtual void ask_power_abilities(std::function<void(const PowerAbilities&)> answer) = 0;
    // Asks the system to suspend or power off, letting it ask the user where it wants to.
    virtual void carry_out(PowerAction action) = 0;
};
