#pragma once

#include "batch/when_done.h"

#include <chrono>

class QWidget;

// The "Complete" box of a batch after which something is to happen: it says what and when
// ("Suspending in 60 s"), counting down, with Cancel focused and the default, so that Enter
// stops it. True when the time ran out; false when the user stopped it. Its second's tick is
// the box's child "countdown_tick".
bool count_down_to(WhenDone action, std::chrono::seconds delay, QWidget* parent);

class BatchDesktop;
class QComboBox;
struct PowerAbilities;

// Counts down as count_down_to does, then carries out `action`: quitting closes `window`, the
// rest is asked of `desktop` (none: nothing happens).
void carry_out_when_done(WhenDone action, std::chrono::seconds delay, QWidget* window,
                         BatchDesktop* desktop);

// Offers in `choices` (a "When done" combo) only what the system says the session may do; the
// tooltip of a choice that is not offered says why.
void offer_power_choices(QComboBox& choices, const PowerAbilities& abilities);
