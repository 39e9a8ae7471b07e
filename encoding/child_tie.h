#pragma once

#include <QtGlobal>

class QProcess;
struct WatchdogStack;

// How an FFmpeg child is started, tied to this program and ended, per platform. Nothing the
// child starts may outlive the job, nor the program however it ends (a crash, SIGKILL):
// - Linux and other Unix systems: the child leads a process group of its own, so that a kill
//   reaches whatever it starts (the encoder behind a wrapper script installed as "ffmpeg").
//   Before the exec it forks a watchdog into that group, which waits on a pipe whose write end
//   only this program holds. The end of the job or of the program closes it, and the watchdog
//   then kills the whole group, itself included. Unlike the parent-death signal, which Linux
//   children still get as a first line of defence, this reaches the child's own children and
//   survives a set-user-ID exec. While the watchdog lives, the group's id cannot be reused.
// - macOS: the same group and watchdog (no parent-death signal).
// - Windows: every child joins a job object that kills its members when the program's last
//   handle to it closes, which happens even when the program is killed.
// A process that leaves the group on purpose (a daemon calling setsid) escapes on Unix.
class ChildTie
{
public:
    ChildTie();
    // Closes the watchdog's pipe, which makes it end whatever is left of the group. Destroy it
    // after the child has been reaped.
    ~ChildTie();

    // Settings made before the start: standard input, a hidden console on Windows, the group
    // and its watchdog on Unix.
    void prepare_start(QProcess& process);

    // Called right after the start, successful or not, before anything waits on the child.
    void adopt_started_child(const QProcess& process);

private:
    Q_DISABLE_COPY_MOVE(ChildTie)

    void close_watch_read();

    int watch_read = -1;  // the watchdog's end
    int watch_write = -1; // this program's end
    int descriptor_limit = 0;
    WatchdogStack* watchdog_stack = nullptr; // where the watchdog shares this program's memory
};

// Ends the child and everything it has started. Call it on the thread that reaps the child,
// so that its id still names this child's group.
void kill_child(QProcess& process);

// Stops the child and everything it has started, all but the watchdog, until continue_child.
// Same thread as kill_child, for the same reason.
void stop_child(QProcess& process);
void continue_child(QProcess& process);
