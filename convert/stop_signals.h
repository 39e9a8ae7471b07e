#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP, heard on the main thread: the handler only writes the signal's
// number to a pipe, whose notifier then says which came. Unix only; elsewhere it hears nothing.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    StopSignals();
    ~StopSignals() override;

signals:
    void received(int signal);

private:
    Q_DISABLE_COPY_MOVE(StopSignals)

    void on_readable();

    QSocketNotifier* notifier = nullptr;
};
