#include "encoding_thread.h"

#include "build_command.h"
#include "child_process.h"
#include "error_tail.h"
#include "input_checks.h"
#include "job_pause.h"
#include "output_folders.h"
#include "progress_reporter.h"
#include "temporary_output.h"
#include "translated_text.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {

constexpr TranslatedText SUCCESS{QT_TRANSLATE_NOOP("Quillmoth", "Success")};
constexpr TranslatedText CANCELLED =
    QT_TRANSLATE_NOOP3("Quillmoth", "Cancelled by user", "a file's result");
constexpr TranslatedText TIMED_OUT{
    QT_TRANSLATE_NOOP("Quillmoth", "Encoding timed out (over 1 hour)")};
constexpr TranslatedText NOT_LAUNCHED{
    QT_TRANSLATE_NOOP("Quillmoth", "FFmpeg executable could not be launched.")};
constexpr TranslatedText FFMPEG_ERROR{QT_TRANSLATE_NOOP("Quillmoth", "FFmpeg error: ")};
constexpr TranslatedText UNKNOWN_ERROR{QT_TRANSLATE_NOOP("Quillmoth", "Unknown error")};

} // namespace

EncodingThread::EncodingThread(QList<EncodingJob> jobs, std::chrono::milliseconds time_limit)
    : jobs(std::move(jobs)), time_limit(time_limit)
{}

EncodingThread::~EncodingThread()
{
    cancel();
    wait();
}

void EncodingThread::set_output_folder(const QString& folder)
{
    output_folder = folder;
}

void EncodingThread::set_existing_outputs(ExistingOutputs policy)
{
    existing_outputs = policy;
}

void EncodingThread::cancel()
{
    is_cancelled = true;
    // The kill is posted to the child's own thread rather than made here: QProcess is not
    // thread-safe, and the worker reaps the child only there, so a kill that arrives after
    // the reap is dropped with the process object instead of hitting a reused pid.
    const QMutexLocker locker(&process_lock);
    if (current_process != nullptr) {
        QProcess* const child = current_process;
        QMetaObject::invokeMethod(
            child, [child] { kill_child(*child); }, Qt::QueuedConnection);
        current_process = nullptr;
    }
    // A batch held between two jobs ends now; a stopped child dies of the kill all the same.
    pause_ended.wakeAll();
}

void EncodingThread::pause()
{
    set_paused(true);
}

void EncodingThread::resume()
{
    set_paused(false);
}

void EncodingThread::set_paused(bool value)
{
    // Posted to the child's own thread like cancel's kill, and for the same reasons. The child
    // then takes the state as it is by then, so pauses and resumes in quick turns settle on
    // the last.
    const QMutexLocker locker(&process_lock);
    paused = value;
    if (!paused)
        pause_ended.wakeAll();
    if (current_process != nullptr)
        QMetaObject::invokeMethod(
            current_process, [this] { follow_pause(); }, Qt::QueuedConnection);
}

void EncodingThread::follow_receiver(int lead)
{
    receiver_lead = lead;
}

void EncodingThread::handled(int completed)
{
    const QMutexLocker locker(&process_lock);
    handled_jobs = std::max(handled_jobs, completed);
    pause_ended.wakeAll();
}

void EncodingThread::hold_before_job(int n)
{
    const QMutexLocker locker(&process_lock);
    const auto too_far_ahead = [&] {
        return receiver_lead > 0 && n - 1 - handled_jobs >= receiver_lead;
    };
    while ((paused || too_far_ahead()) && !is_cancelled)
        pause_ended.wait(&process_lock);
}

void EncodingThread::follow_pause()
{
    const QMutexLocker locker(&process_lock);
    if (running_pause != nullptr)
        running_pause->follow(paused);
}

JobResult EncodingThread::encode_file(const EncodingJob& job)
{
    QStringList command = build_command(job);
    // FFmpeg writes aside, and only a file it finished takes the output's name: a job that
    // fails, or a program that ends mid-file, leaves that name as it was.
    TemporaryOutput output(job.output_file);
    if (!output.error().isEmpty())
        return {false, output.error()};
    command.last() = output.path();
    const FfmpegRun run = run_ffmpeg(command);
    if (!run.ffmpeg_succeeded)
        return run.result;
    // Kept even when a cancel came after FFmpeg's exit: the file is complete.
    const QString failure = output.put_in_place();
    return failure.isEmpty() || !run.result.success ? run.result : JobResult{false, failure};
}

EncodingThread::FfmpegRun EncodingThread::run_ffmpeg(const QStringList& command)
{
    // Made before the process and so destroyed after it: the child's group is ended only once
    // the child has been reaped.
    ChildTie tie;
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    tie.prepare_start(process);

    QTimer deadline;
    deadline.setSingleShot(true);
    ErrorTail error_text;
    ProgressReporter progress(PROGRESS_INTERVAL, [this](double fraction, qint64 left) {
        Q_EMIT job_progress(current_job, fraction, left);
    });
    connect(&process, &QProcess::readyReadStandardOutput, &process,
            [&process] { process.readAllStandardOutput(); });
    connect(&process, &QProcess::readyReadStandardError, &process, [&] {
        const QByteArray bytes = process.readAllStandardError();
        error_text.append(bytes);
        // The limit is there for a child that hangs, so it counts from the last sign that the
        // conversion moves; a long healthy file is never cut short.
        if (progress.feed(bytes) && deadline.isActive())
            deadline.start(time_limit);
    });

    // The wait is a local event loop, not waitForFinished, so that the kill posted by cancel
    // is delivered while the child runs. A failed launch never emits finished, so it ends the
    // loop too.
    QEventLoop loop;
    bool launch_failed = false;
    bool timed_out = false;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            launch_failed = true;
            loop.quit();
        }
    });
    connect(&deadline, &QTimer::timeout, &process, [&] {
        timed_out = true;
        kill_child(process);
    });
    JobPause pause_hold(process, deadline);

    process.start(QIODevice::ReadOnly);
    tie.adopt_started_child(process);
    {
        const QMutexLocker locker(&process_lock);
        current_process = &process;
        running_pause = &pause_hold;
    }
    // A cancel that came while the list was built or the child launched found nothing to kill.
    if (is_cancelled)
        kill_child(process);
    // Signals reach this thread only through its event loop, so a child that has not ended by
    // now ends inside the loop; a quit before exec would be lost.
    if (process.state() != QProcess::NotRunning) {
        deadline.start(time_limit);
        // Likewise a pause that came meanwhile.
        follow_pause();
        loop.exec();
    }
    {
        const QMutexLocker locker(&process_lock);
        current_process = nullptr;
        running_pause = nullptr;
    }
    const QByteArray rest = process.readAllStandardError();
    error_text.append(rest);
    progress.feed(rest);
    progress.finish();

    const bool failed_to_start = launch_failed || process.error() == QProcess::FailedToStart;
    const bool ffmpeg_succeeded =
        !failed_to_start && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    const auto result = [&]() -> JobResult {
        if (timed_out)
            return {false, TIMED_OUT};
        if (failed_to_start) {
            if (!QFileInfo::exists(process.program()))
                return {false, NOT_LAUNCHED};
            return {false, process.errorString()};
        }
        if (is_cancelled)
            return {false, CANCELLED};
        if (ffmpeg_succeeded)
            return {true, SUCCESS};
        const QString tail = error_text.last_characters();
        return {false, FFMPEG_ERROR.text() + (tail.isEmpty() ? UNKNOWN_ERROR : tail),
                error_text.cause()};
    };
    return {result(), ffmpeg_succeeded};
}

void EncodingThread::run()
{
    const auto total = static_cast<int>(jobs.size());
    OutputFolders folders(output_folder);
    for (int n = 1; n <= total; ++n) {
        // Held before the announcement, so that the window shows nothing new while paused.
        hold_before_job(n);
        if (is_cancelled)
            break;
        const EncodingJob& job = jobs[n - 1];
        current_job = n;
        Q_EMIT job_started(n, total, QFileInfo(job.input_file).fileName());
        // A skipped job makes no folders and starts no FFmpeg.
        const QString skipped = skip_message(existing_outputs, job.input_file, job.output_file);
        JobResult result{true, skipped};
        JobFate fate = JobFate::Skipped;
        if (skipped.isEmpty()) {
            // What could only block or fail late fails before any FFmpeg or folder.
            const QString refusal = unusable_job(job.input_file, job.output_file);
            const QString folder_error =
                refusal.isEmpty() ? folders.prepare(job.output_file) : refusal;
            result = folder_error.isEmpty() ? encode_file(job) : JobResult{false, folder_error};
            // A folder made for this job goes again when the job left nothing in it.
            if (!result.success)
                folders.remove_empty(job.output_file);
            // Whatever else failed, the job that ends with the cancel's own message was stopped
            // by it.
            fate = result.success                       ? JobFate::Converted
                   : result.message == CANCELLED.text() ? JobFate::Cancelled
                                                        : JobFate::Failed;
        }
        ++completed_jobs;
        if (!result.cause.isEmpty())
            Q_EMIT job_cause(n, result.cause);
        Q_EMIT job_fate(n, fate);
        Q_EMIT job_complete(job.output_file, result.success, result.message, completed_jobs);
    }
    Q_EMIT all_complete();
}
