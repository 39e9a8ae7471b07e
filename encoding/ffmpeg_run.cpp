#include "encoding/ffmpeg_run.h"

#include "encoding/child_tie.h"
#include "encoding/error_tail.h"
#include "encoding/job_pause.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProcess>
#include <QTimer>

#include <utility>

struct FfmpegRun::Child
{
    Child(QStringList command, std::chrono::milliseconds time_limit,
          std::chrono::milliseconds progress_interval, ProgressReporter::Notify notify)
        : command(std::move(command)), time_limit(time_limit),
          progress(progress_interval, std::move(notify)), pause(process, deadline)
    {}

    const QStringList command;
    const std::chrono::milliseconds time_limit;
    // Made before the process and so destroyed after it: the child's group is ended only once
    // the child has been reaped.
    ChildTie tie;
    QProcess process;
    QTimer deadline;
    ErrorTail error_text;
    ProgressReporter progress;
    JobPause pause;
    bool timed_out = false;
};

FfmpegRun::FfmpegRun(QStringList command, std::chrono::milliseconds time_limit,
                     std::chrono::milliseconds progress_interval, ProgressReporter::Notify notify)
    : child(std::make_unique<Child>(std::move(command), time_limit, progress_interval,
                                    std::move(notify)))
{}

FfmpegRun::~FfmpegRun() = default;

void FfmpegRun::kill()
{
    kill_child(child->process);
}

void FfmpegRun::follow_pause(bool paused)
{
    child->pause.follow(paused);
}

QObject* FfmpegRun::context() const
{
    return &child->process;
}

void FfmpegRun::post_kill(QObject* context, FfmpegRun* run)
{
    QMetaObject::invokeMethod(
        context, [run] { run->kill(); }, Qt::QueuedConnection);
}

void FfmpegRun::post_follow_pause(QObject* context, FfmpegRun* run, std::function<bool()> paused)
{
    QMetaObject::invokeMethod(
        context, [run, paused = std::move(paused)] { run->follow_pause(paused()); },
        Qt::QueuedConnection);
}

FfmpegRun::Outcome FfmpegRun::run(const std::function<void()>& started)
{
    Child& c = *child;
    QProcess& process = c.process;
    process.setProgram(c.command.first());
    process.setArguments(c.command.mid(1));
    c.tie.prepare_start(process);
    c.deadline.setSingleShot(true);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&process] { process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process, [&c] {
        const QByteArray bytes = c.process.readAllStandardError();
        c.error_text.append(bytes);
        // The limit is there for a child that hangs, so it counts from the last sign that the
        // conversion moves; a long healthy file is never cut short.
        if (c.progress.feed(bytes) && c.deadline.isActive())
            c.deadline.start(c.time_limit);
    });

    // The wait is a local event loop, not waitForFinished, so that a kill posted from another
    // thread is delivered while the child runs. A failed launch never emits finished, so it
    // ends the loop too.
    QEventLoop loop;
    bool launch_failed = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            launch_failed = true;
            loop.quit();
        }
    });
    QObject::connect(&c.deadline, &QTimer::timeout, &process, [&c] {
        c.timed_out = true;
        kill_child(c.process);
    });

    process.start(QIODevice::ReadOnly);
    c.tie.adopt_started_child(process);
    // Before the caller can reach the child: a pause it then makes holds the limit too.
    if (process.state() != QProcess::NotRunning)
        c.deadline.start(c.time_limit);
    if (started)
        started();
    // Signals reach this thread only through its event loop, so a child that has not ended by
    // now ends inside the loop; a quit before exec would be lost.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    const QByteArray rest = process.readAllStandardError();
    c.error_text.append(rest);
    c.progress.feed(rest);
    c.progress.finish();

    Outcome outcome;
    outcome.failed_to_start = launch_failed || process.error() == QProcess::FailedToStart;
    outcome.timed_out = c.timed_out;
    outcome.exited_well = !outcome.failed_to_start &&
                          process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (outcome.failed_to_start)
        outcome.launch_error = process.errorString();
    outcome.error_tail = c.error_text.last_characters();
    outcome.cause = c.error_text.cause();
    outcome.write_failure = c.error_text.output_failure();
    return outcome;
}
