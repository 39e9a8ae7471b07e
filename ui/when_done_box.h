#pragma once

#include "batch_run.h"

#include <chrono>

class QWidget;

// The "Complete" box of a batch after which something is to happen: it says what and when
// ("Suspending in 60 s"), counting down, with Cancel focused and the default, so that Enter
// stops it. True when the time ran out; false when the user stopped it. Its second's tick is
// the box's child "countdown_tick".
bool count_down_to(WhenDone action, std::chrono::seconds delay, QWidget* parent);
