#pragma once

#include "encoding/progress_reporter.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

// One FFmpeg child from its start to its end, on the thread that calls run(): its process and
// its tie to this program, its time limit (counted from its last progress), its error text,
// its progress and its side of a pause. It decides nothing about the job: the worker judges
// what it reports.
class FfmpegRun
{
public:
    // What the child did.
    struct Outcome
    {
        bool failed_to_start = false;
        bool timed_out = false;
        bool exited_well = false; // a normal exit with status 0
        QString launch_error;     // the system's reason, when it failed to start
        QString error_tail;       // the end of its error text, as the message keeps it
        QString cause;            // the line that says why it failed
        // FFmpeg's line saying that the output's last writes failed, which it exits 0 after.
        QString write_failure;
    };

    // Progress is told at most once per `progress_interval`.
    FfmpegRun(QStringList command, std::chrono::milliseconds time_limit,
              std::chrono::milliseconds progress_interval, ProgressReporter::Notify notify);
    // Destroy it on the thread that ran it, after run() has returned.
    ~FfmpegRun();

    // Starts the child and returns once it has ended. `started` runs on this thread once the
    // start has been tried, before the wait, so that the caller can make the child reachable.
    Outcome run(const std::function<void()>& started);

    // This thread, once started: ends the child and all it started; brings it in line with a
    // pause (stopped, its limit standing still) or not.
    void kill();
    void follow_pause(bool paused);

    // This thread, once started: the object through which another thread posts a call to the
    // child's own thread (post below), so that it never reads this run's insides.
    QObject* context() const;

    // Any thread, with the context the run gave while it is reachable: posted to the child's own
    // thread, where a call that comes after the child has been reaped is dropped with its
    // process object rather than hitting a reused process id. `paused` is read when the call
    // arrives, so that quick turns settle on the last.
    static void post_kill(QObject* context, FfmpegRun* run);
    static void post_follow_pause(QObject* context, FfmpegRun* run, std::function<bool()> paused);

private:
    Q_DISABLE_COPY_MOVE(FfmpegRun)

    struct Child;
    std::unique_ptr<Child> child;
};
