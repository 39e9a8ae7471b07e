#pragma once

#include <QtGlobal>

class QProcess;
class QTimer;

// The running job's side of a paused batch: its child and everything the child started are
// stopped, and its no-progress limit stands still, so that however long the pause lasts it
// never times the file out. Lives on the thread that reaps the child.
class JobPause
{
public:
    JobPause(QProcess& process, QTimer& deadline);

    // Brings the child and its limit in line with the batch: stopped while it is paused; running
    // again with the rest of the limit once it is not. Saying the same twice changes nothing.
    void follow(bool paused);

private:
    Q_DISABLE_COPY_MOVE(JobPause)

    QProcess& process;
    QTimer& deadline;
    bool stopped = false;
    int limit_left_ms = -1; // what the limit had left when held; -1 when it was not running
};
