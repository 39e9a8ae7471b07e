#include "encoding/job_pause.h"

#include "encoding/child_tie.h"

#include <QProcess>
#include <QTimer>

JobPause::JobPause(QProcess& process, QTimer& deadline) : process(process), deadline(deadline) {}

void JobPause::follow(bool paused)
{
    if (paused == stopped)
        return;
    stopped = paused;
    if (paused) {
        // A limit that has already run out has killed the child: nothing to hold.
        limit_left_ms = deadline.isActive() ? deadline.remainingTime() : -1;
        deadline.stop();
        stop_child(process);
    } else {
        continue_child(process);
        if (limit_left_ms >= 0)
            deadline.start(limit_left_ms);
    }
}
