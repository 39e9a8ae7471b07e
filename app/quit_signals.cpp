/*
 * Turns a heard stop signal into a quit of the event loop.
 */
#include "app/quit_signals.h"

#include <QCoreApplication>

QuitSignals::QuitSignals()
{
    connect(&signals_heard, &StopSignals::received, this, [] { QCoreApplication::quit(); });
}
