/*
 * Elapsed time is the milliseconds banked at each pause plus, while not paused, what the timer has
 * counted since it last started.
 */
#include "batch/pausable_clock.h"

void PausableClock::start()
{
    banked = 0;
    running.start();
}

void PausableClock::pause()
{
    if (paused)
        return;
    banked += running.isValid() ? running.elapsed() : 0;
    paused = true;
}

void PausableClock::resume()
{
    if (!paused)
        return;
    running.start();
    paused = false;
}

qint64 PausableClock::elapsed_ms() const
{
    return banked + (paused || !running.isValid() ? 0 : running.elapsed());
}
