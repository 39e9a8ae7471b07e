#include "encoding/encoding_thread.h"

#include "common/translated_text.h"
#include "encoding/album_gain.h"
#include "encoding/build_command.h"
#include "encoding/failure_cause.h"
#include "encoding/ffmpeg_command.h"
#include "encoding/ffmpeg_run.h"
#include "encoding/job_queue.h"
#include "encoding/kept_metadata.h"
#include "encoding/metadata_copy.h"
#include "files/file_identity.h"
#include "files/input_checks.h"
#include "files/output_folders.h"
#include "files/temporary_output.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// For each job, the first job whose output is the same file, told apart as the clash check
// tells files apart: however its path is spelled, through links and case-blind folders.
QList<qsizetype> first_of_same_output(const QList<EncodingJob>& jobs)
{
    FileKeys keys;
    QHash<FileKey, qsizetype> first;
    QList<qsizetype> same;
    same.reserve(jobs.size());
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const FileKey key = keys.of(jobs.at(index).output_file);
        auto found = first.constFind(key);
        if (found == first.constEnd())
            found = first.insert(key, index);
        same.append(*found);
    }
    return same;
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
constexpr TranslatedText TAGS_NOT_WRITTEN{
    QT_TRANSLATE_NOOP("Quillmoth", "Could not write the tags into the converted file: %1")};

} // namespace

// The kill and the pause are posted to each child's own thread rather than made on the
// caller's: QProcess is not thread-safe, and a lane reaps its child only there, so a call that
// arrives after the reap is dropped with the process object instead of hitting a reused pid.
// The lock keeps a run reachable from its start until just before it is destroyed.
struct EncodingThread::Children
{
    // A run and the object through which calls are posted to its thread, both read here only.
    struct Running
    {
        FfmpegRun* run;
        QObject* context;
    };
    mutable QMutex lock;
    QList<Running> running; // guarded by lock; one at most with one file at once
};

// With several at once, a folder made for one job is never taken away by another's failure
// between its making and the hidden file that then holds it.
struct EncodingThread::Folders
{
    explicit Folders(const QString& output_folder) : made(output_folder) {}
    QMutex lock;
    OutputFolders made;   // guarded by lock
    QMutex announce_lock; // a job's announcements leave in one piece, and its count with them
};

EncodingThread::EncodingThread(QList<EncodingJob> jobs, std::chrono::milliseconds time_limit)
    : jobs(std::move(jobs)), time_limit(time_limit),
      queue(std::make_unique<JobQueue>(int(this->jobs.size()), 1, is_cancelled)),
      children(std::make_unique<Children>())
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
    queue->set_files_at_once(count);
}

int EncodingThread::files_at_once() const
{
    return queue->files_at_once();
}

void EncodingThread::set_length(int index, double seconds)
{
    queue->set_length(index, seconds);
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
    album_gain = std::make_unique<AlbumGain>(jobs, [this] { return queue->wait_while_paused(); });
}

int EncodingThread::running_children() const
{
    const QMutexLocker locker(&children->lock);
    return static_cast<int>(children->running.size());
}

bool EncodingThread::is_paused() const
{
    return queue->is_paused();
}

void EncodingThread::cancel()
{
    is_cancelled = true;
    {
        const QMutexLocker locker(&children->lock);
        for (const Children::Running& each : std::as_const(children->running))
            FfmpegRun::post_kill(each.context, each.run);
        children->running.clear();
    }
    // A batch held between two jobs ends now; a stopped child dies of the kill all the same.
    queue->wake();
}

void EncodingThread::pause()
{
    queue->pause();
    children_follow_pause();
}

void EncodingThread::resume(int holds_heard)
{
    queue->resume(holds_heard);
    children_follow_pause();
}

void EncodingThread::children_follow_pause()
{
    const QMutexLocker locker(&children->lock);
    for (const Children::Running& each : std::as_const(children->running))
        FfmpegRun::post_follow_pause(each.context, each.run, [this] { return queue->is_paused(); });
}

void EncodingThread::follow_receiver(int lead)
{
    queue->follow_receiver(lead);
}

void EncodingThread::handled(int completed)
{
    queue->handled(completed);
}

JobResult EncodingThread::encode_aside(const EncodingJob& job, TemporaryOutput& output, int n)
{
    if (!output.error().isEmpty())
        return {false, output.error(), JobFate::Failed};
    FfmpegCommand command = ffmpeg_command(job);
    std::optional<MetadataCopy> kept;
    if (keep_metadata) {
        kept.emplace(job.input_file, job.format);
        command = keep_metadata_arguments(command, job.format, kept->source());
    }
    command.output = output.path();
    if (album_gain)
        album_gain->follow(n, output.path());
    const FfmpegResult run = run_ffmpeg(command.arguments(), n);
    if (!run.output_whole)
        return run.result;
    if (album_gain)
        album_gain->measure(n, output.path());
    // Before the rename, so that the output never carries its name without them.
    QString write_error;
    QString note = kept ? kept->finish(output.path(), &write_error) : QString();
    // After the copy, so that a source's own gain tags give way to the output's.
    if (album_gain && write_error.isEmpty()) {
        note = joined_notes(note, album_gain->track(n, output.path(), &write_error));
        if (kept)
            copy_modification_time(job.input_file, output.path());
    }
    // A tag that grew the file on a full disk leaves it cut short: it never takes the name.
    if (!write_error.isEmpty())
        return run.result.success
                   ? JobResult{false, TAGS_NOT_WRITTEN.arg(write_error), JobFate::Failed}
                   : run.result;
    // Kept even when a cancel came after FFmpeg's exit: the file is complete.
    const QString failure = output.put_in_place();
    if (!failure.isEmpty() && run.result.success)
        return {false, failure, JobFate::Failed};
    JobResult result = run.result;
    if (result.success)
        result.note = note;
    return result;
}

EncodingThread::FfmpegResult EncodingThread::run_ffmpeg(const QStringList& command, int n)
{
    FfmpegRun run(command, time_limit, PROGRESS_INTERVAL, [this, n](double fraction, qint64 left) {
        Q_EMIT job_progress(n, fraction, left);
    });
    const FfmpegRun::Outcome outcome = run.run([this, &run] {
        {
            const QMutexLocker locker(&children->lock);
            children->running.append({&run, run.context()});
        }
        // A cancel that came while the list was built or the child launched found nothing to
        // kill; likewise a pause.
        if (is_cancelled)
            run.kill();
        run.follow_pause(queue->is_paused());
    });
    {
        const QMutexLocker locker(&children->lock);
        children->running.removeIf(
            [&run](const Children::Running& each) { return each.run == &run; });
    }

    // FFmpeg's status alone is not the last word: it exits 0 when the last writes of its output
    // failed, leaving the file cut short.
    const bool output_whole = outcome.exited_well && outcome.write_failure.isEmpty();
    const auto result = [&]() -> JobResult {
        if (outcome.timed_out)
            return {false, TIMED_OUT, JobFate::Failed};
        if (outcome.failed_to_start) {
            if (!QFileInfo::exists(command.first()))
                return {false, NOT_LAUNCHED, JobFate::Failed};
            return {false, outcome.launch_error, JobFate::Failed};
        }
        if (is_cancelled)
            return {false, CANCELLED, JobFate::Cancelled};
        if (output_whole)
            return {true, SUCCESS, JobFate::Converted};
        const QString& tail = outcome.error_tail;
        JobResult failed{false, FFMPEG_ERROR.text() + (tail.isEmpty() ? UNKNOWN_ERROR : tail),
                         JobFate::Failed};
        failed.cause = outcome.exited_well ? outcome.write_failure : outcome.cause;
        failed.disk_full = names_full_disk(failed.cause);
        return failed;
    };
    return {result(), output_whole};
}

JobResult EncodingThread::run_job(int n, Folders& folders)
{
    const EncodingJob& job = jobs[n - 1];
    // A skipped job makes no folders and starts no FFmpeg.
    if (const QString skipped = skip_message(existing_outputs, job.input_file, job.output_file);
        !skipped.isEmpty()) {
        tell_albums(n, JobFate::Skipped);
        return {true, skipped, JobFate::Skipped};
    }
    // FFmpeg writes aside, and only a file it finished takes the output's name: a job that
    // fails, or a program that ends mid-file, leaves that name as it was.
    std::optional<TemporaryOutput> output;
    // What could only block or fail late fails before any FFmpeg or folder.
    QString folder_error = unusable_job(job.input_file, job.output_file);
    if (folder_error.isEmpty()) {
        const QMutexLocker locker(&folders.lock);
        folder_error = folders.made.prepare(job.output_file);
        if (folder_error.isEmpty())
            output.emplace(job.output_file, folders.made.made_toward(job.output_file));
    }
    JobResult result = folder_error.isEmpty() ? encode_aside(job, *output, n)
                                              : JobResult{false, folder_error, JobFate::Failed};
    // The hidden file, its folder or its rename may meet the full disk before FFmpeg does.
    if (result.fate == JobFate::Failed && result.cause.isEmpty())
        result.disk_full = names_full_disk(result.message);
    // A folder made for this job goes again when the job left nothing in it.
    if (!result.success) {
        output.reset();
        const QMutexLocker locker(&folders.lock);
        folders.made.remove_empty(job.output_file);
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
    // Held before the result leaves: a pause asked by its receiver would come after the next
    // job had started. The others still running stop with it.
    const bool held = queue->finish(n, result.disk_full);
    if (held)
        children_follow_pause();
    ++completed_jobs;
    Q_EMIT job_result(n, result);
    if (held)
        Q_EMIT held_for_room(n);
    Q_EMIT job_complete(jobs[n - 1].output_file, result.success, result.message, completed_jobs);
}

void EncodingThread::run_lane(Folders& folders)
{
    const auto total = static_cast<int>(jobs.size());
    // Held before the announcement, so that the window shows nothing new while paused.
    while (const int n = queue->take()) {
        {
            const QMutexLocker locker(&folders.announce_lock);
            Q_EMIT job_started(n, total, QFileInfo(jobs[n - 1].input_file).fileName());
        }
        const JobResult result = run_job(n, folders);
        // The counts rise by one in the order the results leave.
        const QMutexLocker locker(&folders.announce_lock);
        announce_result(n, result);
    }
}

void EncodingThread::run()
{
    const int lanes = std::min(queue->files_at_once(), static_cast<int>(jobs.size()));
    if (lanes > 1) {
        // Here, not before the start: both ask the disk about every job.
        queue->set_same_output(first_of_same_output(jobs));
        QList<qint64> sizes;
        sizes.reserve(jobs.size());
        for (const EncodingJob& job : jobs)
            sizes.append(QFileInfo(job.input_file).size());
        queue->set_sizes(sizes);
    }
    Folders folders(output_folder);
    std::vector<std::unique_ptr<QThread>> others;
    for (int lane = 1; lane < lanes; ++lane) {
        others.emplace_back(QThread::create([this, &folders] { run_lane(folders); }));
        // One the system would not create leaves the others to it: only fewer run at once.
        others.back()->start();
    }
    run_lane(folders);
    for (const std::unique_ptr<QThread>& other : others)
        other->wait();
    // Albums a cancel left unfinished keep their track tags only, and say why.
    if (album_gain) {
        for (const auto& [position, note] : album_gain->batch_ended())
            Q_EMIT job_note(position, note);
    }
    Q_EMIT all_complete();
}
