#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT end the program as closing its window does: the event loop
// quits, and what ends a batch with the loop ends it (its child killed, its temporary file
// removed, its thread waited for). The handler only notes the signal and writes one byte to a
// pipe; the quit happens on the main thread, where the byte wakes a socket notifier.
// One at a time, made once the application object exists. Unix only; elsewhere it does
// nothing.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    QuitSignals();
    // Puts back the handling the signals had before.
    ~QuitSignals() override;

    // Whether one of the signals has come since the object was made. Before the event loop runs
    // there is no loop for a quit to end, so the start-up steps ask this themselves (the splash's
    // hold).
    static bool received();

private:
    Q_DISABLE_COPY_MOVE(QuitSignals)

    void on_signal();

    QSocketNotifier* notifier = nullptr;
};
