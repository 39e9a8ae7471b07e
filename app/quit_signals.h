#pragma once

#include "batch/stop_signals.h"

#include <QObject>

// SIGTERM, SIGHUP and SIGINT end the program as closing its window does: the event loop
// quits, and what ends a batch with the loop ends it (its child killed, its temporary file
// removed, its thread waited for). One at a time, made once the application object exists.
// Unix only; elsewhere it does nothing.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    QuitSignals();

    // Whether one of the signals has come since the object was made. Before the event loop runs
    // there is no loop for a quit to end, so the start-up steps ask this themselves (the splash's
    // hold).
    static bool received() { return StopSignals::any_received(); }

private:
    Q_DISABLE_COPY_MOVE(QuitSignals)

    StopSignals signals_heard;
};
