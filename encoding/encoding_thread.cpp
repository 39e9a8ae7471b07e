#include "encoding/encoding_thread.h"

#include "common/translated_text.h"
#include "encoding/album_gain.h"
#include "encoding/build_command.h"
#include "encoding/child_tie.h"
#include "encoding/error_tail.h"
#include "encoding/failure_cause.h"
#include "encoding/job_pause.h"
#include "encoding/kept_metadata.h"
#include "encoding/metadata_copy.h"
#include "encoding/progress_reporter.h"
#include "files/input_checks.h"
#include "files/output_folders.h"
#include "files/temporary_output.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// An output as the running ones are told apart: one file, however its path is written.
QString output_key(const EncodingJob& job)
{
    return QDir::cleanPath(QFileInfo(job.output_file).absoluteFilePath());
}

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

void EncodingThread::set_files_at_once(int count)
{
    lanes = std::max(count, 1);
}

int EncodingThread::running_children() const
{
    const QMutexLocker locker(&process_lock);
    return static_cast<int>(current_processes.size());
}

void EncodingThread::set_keep_metadata(bool keep)
{
    keep_metadata = keep;
}

void EncodingThread::set_replaygain(bool write)
{
    if (!write) {
        album_gain.reset();
        return;
    }
    // A measurement follows the batch's pause, and a cancel ends it.
    album_gain = std::make_unique<AlbumGain>(jobs, [this] {
        const QMutexLocker locker(&process_lock);
        while (paused && !is_cancelled)
            pause_ended.wait(&process_lock);
        return !is_cancelled;
    });
}

void EncodingThread::cancel()
{
    is_cancelled = true;
    // The kill is posted to the child's own thread rather than made here: QProcess is not
    // thread-safe, and the worker reaps the child only there, so a kill that arrives after
    // the reap is dropped with the process object instead of hitting a reused pid.
    const QMutexLocker locker(&process_lock);
    for (const RunningChild& running : std::as_const(current_processes)) {
        QProcess* const child = running.process;
        QMetaObject::invokeMethod(
            child, [child] { kill_child(*child); }, Qt::QueuedConnection);
    }
    current_processes.clear();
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
    for (const RunningChild& running : std::as_const(current_processes)) {
        QProcess* const child = running.process;
        QMetaObject::invokeMethod(
            child, [this, child] { follow_pause(child); }, Qt::QueuedConnection);
    }
}

bool EncodingThread::hold_for_room(const JobResult& result, int n)
{
    if (!result.disk_full || is_cancelled)
        return false;
    {
        const QMutexLocker locker(&process_lock);
        // With several at once, the others still running are writing onto the same full disk.
        const bool left =
            lanes > 1 ? jobs_taken < jobs.size() || !current_processes.isEmpty() : n < jobs.size();
        if (!left)
            return false;
    }
    // Paused here, before the result leaves: a pause asked by its receiver would come after
    // the next job had started.
    set_paused(true);
    return true;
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

void EncodingThread::follow_pause(const QProcess* child)
{
    const QMutexLocker locker(&process_lock);
    for (const RunningChild& running : std::as_const(current_processes)) {
        if (running.process == child)
            running.pause->follow(paused);
    }
}

JobResult EncodingThread::encode_aside(const EncodingJob& job, TemporaryOutput& output, int n)
{
    if (!output.error().isEmpty())
        return {false, output.error(), JobFate::Failed};
    QStringList command = build_command(job);
    std::optional<MetadataCopy> kept;
    if (keep_metadata) {
        kept.emplace(job.input_file, job.format);
        command = keep_metadata_arguments(command, job.format, kept->source());
    }
    command.last() = output.path();
    if (album_gain)
        album_gain->follow(n, output.path());
    const FfmpegRun run = run_ffmpeg(command, n);
    if (!run.ffmpeg_succeeded)
        return run.result;
    if (album_gain)
        album_gain->measure(n, output.path());
    // Before the rename, so that the output never carries its name without them.
    QString note = kept ? kept->finish(output.path()) : QString();
    // After the copy, so that a source's own gain tags give way to the output's.
    if (album_gain) {
        const QString gain_note = album_gain->track(n, output.path());
        note = note.isEmpty() ? gain_note : gain_note.isEmpty() ? note : note + u'\n' + gain_note;
        if (kept)
            copy_modification_time(job.input_file, output.path());
    }
    // Kept even when a cancel came after FFmpeg's exit: the file is complete.
    const QString failure = output.put_in_place();
    if (!failure.isEmpty() && run.result.success)
        return {false, failure, JobFate::Failed};
    JobResult result = run.result;
    if (result.success)
        result.note = note;
    return result;
}

EncodingThread::FfmpegRun EncodingThread::run_ffmpeg(const QStringList& command, int n)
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
    ProgressReporter progress(PROGRESS_INTERVAL, [this, n](double fraction, qint64 left) {
        Q_EMIT job_progress(n, fraction, left);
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
        current_processes.append({&process, &pause_hold});
    }
    // A cancel that came while the list was built or the child launched found nothing to kill.
    if (is_cancelled)
        kill_child(process);
    // Signals reach this thread only through its event loop, so a child that has not ended by
    // now ends inside the loop; a quit before exec would be lost.
    if (process.state() != QProcess::NotRunning) {
        deadline.start(time_limit);
        // Likewise a pause that came meanwhile.
        follow_pause(&process);
        loop.exec();
    }
    {
        const QMutexLocker locker(&process_lock);
        current_processes.removeIf(
            [&process](const RunningChild& running) { return running.process == &process; });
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
            return {false, TIMED_OUT, JobFate::Failed};
        if (failed_to_start) {
            if (!QFileInfo::exists(process.program()))
                return {false, NOT_LAUNCHED, JobFate::Failed};
            return {false, process.errorString(), JobFate::Failed};
        }
        if (is_cancelled)
            return {false, CANCELLED, JobFate::Cancelled};
        if (ffmpeg_succeeded)
            return {true, SUCCESS, JobFate::Converted};
        const QString tail = error_text.last_characters();
        JobResult failed{false, FFMPEG_ERROR.text() + (tail.isEmpty() ? UNKNOWN_ERROR : tail),
                         JobFate::Failed};
        failed.cause = error_text.cause();
        failed.disk_full = names_full_disk(failed.cause);
        return failed;
    };
    return {result(), ffmpeg_succeeded};
}

JobResult EncodingThread::run_job(int n, OutputFolders& folders, QMutex* folders_lock)
{
    const EncodingJob& job = jobs[n - 1];
    // A skipped job makes no folders and starts no FFmpeg.
    if (const QString skipped = skip_message(existing_outputs, job.input_file, job.output_file);
        !skipped.isEmpty()) {
        tell_albums(n, JobFate::Skipped);
        return {true, skipped, JobFate::Skipped};
    }
    // FFmpeg writes aside, and only a file it finished takes the output's name: a job that
    // fails, or a program that ends mid-file, leaves that name as it was. With several at once,
    // a folder made for one job is never taken away by another's failure between its making
    // and the hidden file that then holds it.
    std::optional<TemporaryOutput> output;
    // What could only block or fail late fails before any FFmpeg or folder.
    QString folder_error = unusable_job(job.input_file, job.output_file);
    if (folder_error.isEmpty()) {
        const QMutexLocker locker(folders_lock);
        folder_error = folders.prepare(job.output_file);
        if (folder_error.isEmpty())
            output.emplace(job.output_file, folders.made_toward(job.output_file));
    }
    JobResult result = folder_error.isEmpty() ? encode_aside(job, *output, n)
                                              : JobResult{false, folder_error, JobFate::Failed};
    // The hidden file, its folder or its rename may meet the full disk before FFmpeg does.
    if (result.fate == JobFate::Failed && result.cause.isEmpty())
        result.disk_full = names_full_disk(result.message);
    // A folder made for this job goes again when the job left nothing in it.
    if (!result.success) {
        output.reset();
        const QMutexLocker locker(folders_lock);
        folders.remove_empty(job.output_file);
    }
    tell_albums(n, result.fate);
    return result;
}

void EncodingThread::tell_albums(int n, JobFate fate)
{
    if (!album_gain)
        return;
    for (const auto& [position, note] : album_gain->job_ended(n, fate))
        Q_EMIT job_note(position, note);
}

void EncodingThread::announce_result(int n, const JobResult& result)
{
    const bool held = hold_for_room(result, n);
    ++completed_jobs;
    Q_EMIT job_result(n, result);
    if (held)
        Q_EMIT held_for_room(n);
    const EncodingJob& job = jobs[n - 1];
    Q_EMIT job_complete(job.output_file, result.success, result.message, completed_jobs);
}

void EncodingThread::run()
{
    if (lanes > 1) {
        run_lanes();
        return;
    }
    const auto total = static_cast<int>(jobs.size());
    OutputFolders folders(output_folder);
    for (int n = 1; n <= total; ++n) {
        // Held before the announcement, so that the window shows nothing new while paused.
        hold_before_job(n);
        if (is_cancelled)
            break;
        const EncodingJob& job = jobs[n - 1];
        Q_EMIT job_started(n, total, QFileInfo(job.input_file).fileName());
        announce_result(n, run_job(n, folders, nullptr));
    }
    end_batch();
}

void EncodingThread::run_lanes()
{
    OutputFolders folders(output_folder);
    QMutex folders_lock;
    std::vector<std::unique_ptr<QThread>> others;
    const int wanted = std::min(lanes, static_cast<int>(jobs.size()));
    for (int lane = 1; lane < wanted; ++lane) {
        others.emplace_back(QThread::create([&] { run_lane(folders, folders_lock); }));
        // One the system would not create leaves the others to it: only fewer run at once.
        others.back()->start();
    }
    run_lane(folders, folders_lock);
    for (const std::unique_ptr<QThread>& other : others)
        other->wait();
    end_batch();
}

void EncodingThread::end_batch()
{
    if (album_gain) {
        for (const auto& [position, note] : album_gain->batch_ended())
            Q_EMIT job_note(position, note);
    }
    Q_EMIT all_complete();
}

int EncodingThread::take_next()
{
    const QMutexLocker locker(&process_lock);
    if (taken.isEmpty())
        taken.resize(jobs.size(), false);
    for (;;) {
        if (is_cancelled || jobs_taken >= jobs.size())
            return 0;
        const bool held =
            paused || (receiver_lead > 0 && jobs_taken - handled_jobs >= receiver_lead + lanes - 1);
        if (!held) {
            // The first in list order not yet taken, but never two at once for one output: a
            // file listed twice waits for its first pass, and the files after it go on.
            for (qsizetype index = first_untaken; index < jobs.size(); ++index) {
                if (taken[index] || running_outputs.contains(output_key(jobs[index])))
                    continue;
                taken[index] = true;
                ++jobs_taken;
                while (first_untaken < jobs.size() && taken[first_untaken])
                    ++first_untaken;
                running_outputs.insert(output_key(jobs[index]));
                return static_cast<int>(index) + 1;
            }
        }
        pause_ended.wait(&process_lock);
    }
}

void EncodingThread::run_lane(OutputFolders& folders, QMutex& folders_lock)
{
    const auto total = static_cast<int>(jobs.size());
    while (const int n = take_next()) {
        const EncodingJob& job = jobs[n - 1];
        {
            const QMutexLocker locker(&announce_lock);
            Q_EMIT job_started(n, total, QFileInfo(job.input_file).fileName());
        }
        const JobResult result = run_job(n, folders, &folders_lock);
        {
            // The counts rise by one in the order the results leave.
            const QMutexLocker locker(&announce_lock);
            announce_result(n, result);
        }
        const QMutexLocker locker(&process_lock);
        running_outputs.remove(output_key(job));
        pause_ended.wakeAll();
    }
}
