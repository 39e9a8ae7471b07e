#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP, heard on the main thread: the handler only notes that one came and
// writes the signal's number to a pipe, whose notifier then says which came. What a program does
// with them is its own: the window's program quits as closing its window does, the terminal's
// cancels its batch as Cancel does. One at a time, made once the application object exists.
// Unix only; elsewhere it hears nothing.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    StopSignals();
    // Puts back the handling the signals had before.
    ~StopSignals() override;

    // Whether one of the signals has come since the object was made, noted by the handler itself:
    // before an event loop runs there is none to deliver the notifier's news.
    static bool any_received();

signals:
    void received(int signal);

private:
    Q_DISABLE_COPY_MOVE(StopSignals)

    void on_readable();

    QSocketNotifier* notifier = nullptr;
};
