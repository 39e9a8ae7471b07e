#pragma once

#include "encoding/encoding_job.h"
#include "encoding/job_result.h"
#include "files/existing_outputs.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

class AlbumGain;
class JobQueue;
class OutputFolders;
class TemporaryOutput;

// Runs one batch of jobs on its own thread, one FFmpeg child at a time unless asked for more.
// Everything it has to say leaves through its signals; it never touches a widget.
class EncodingThread : public QThread
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DEFAULT_TIME_LIMIT = std::chrono::hours(1);

    // Progress notifications of one job are at least this far apart, however fast FFmpeg writes.
    static constexpr std::chrono::milliseconds PROGRESS_INTERVAL{250};

    // `time_limit` is counted from the child's last progress, or from its start until it
    // reports any.
    explicit EncodingThread(QList<EncodingJob> jobs,
                            std::chrono::milliseconds time_limit = DEFAULT_TIME_LIMIT);
    // Cancels a running batch and waits for the thread, so it is never destroyed running.
    ~EncodingThread() override;

    // Main thread only; returns at once.
    void cancel();

    // Before start: the batch's chosen output folder. Each job's folders below it are made
    // just before it runs; without one, nothing is made.
    void set_output_folder(const QString& folder);

    // Before start; Overwrite, the default, converts every job.
    void set_existing_outputs(ExistingOutputs policy);

    // Before start: up to `count` files convert at once, the longest first, the next as each
    // ends. With 1, the default, the jobs run strictly one after another in list order.
    // Whatever the count, a job whose output is that of a running one waits for it, so that it
    // sees that job's output.
    void set_files_at_once(int count);
    int files_at_once() const;
    ExistingOutputs existing_outputs_choice() const { return existing_outputs; }

    // Any time: the length of job `index` (from 0) in seconds, as read; with several at once
    // the longest file goes first.
    void set_length(int index, double seconds);

    // Before start: whether each output keeps its input's tags, cover art and dates. Off, the
    // default, FFmpeg's list is build_command's alone and nothing else touches the output.
    void set_keep_metadata(bool keep);

    // Before start: whether each converted output gets its ReplayGain track tags, and the
    // files of each input folder their album's (see AlbumGain). Off, the default, nothing is
    // measured and nothing else touches the outputs.
    void set_replaygain(bool write);

    // Main thread only; each returns at once, and either may come at any time, also before the
    // start and after the end. While paused the running FFmpeg and everything it started are
    // stopped, its time limit stands still, and no further job is announced or started.
    void pause();
    // Also ends the worker's own holds for room (held_for_room), the first `holds_heard` of
    // them, or all of them when it is negative.
    void resume(int holds_heard = -1);

    // Before start: the worker runs at most `lead` jobs ahead of what its receiver has handled,
    // as told by handled(). Without it, jobs that start no FFmpeg (skipped ones) would pile up
    // thousands of notifications, which the receiver's event loop then works through in one go.
    void follow_receiver(int lead);
    // Main thread: the receiver has handled the notifications of the first `completed` jobs.
    void handled(int completed);

    // How many FFmpeg children run now; any thread.
    int running_children() const;
    // Whether the batch is paused now, by the user or held for room; any thread.
    bool is_paused() const;

signals:
    void job_started(int current, int total, const QString& filename);
    void job_complete(const QString& output_file, bool success, const QString& message,
                      int completed);
    void all_complete();
    // Right before each job's job_complete: its whole result, fate included.
    void job_result(int current, const JobResult& result);
    // Right after job_result, when job `current` failed for a full output disk and files are
    // left to convert: the worker has paused itself, as pause() does, before any further job
    // could start, and goes on with resume().
    void held_for_room(int current);
    // How far the running job has got: `fraction` 0..1, or -1 while FFmpeg has not said how
    // long the input is; `seconds_left` -1 while there is no estimate. A few a second at most,
    // each before its job's job_complete.
    void job_progress(int current, double fraction, qint64 seconds_left);
    // What entry `current`'s tooltip should add, said once its album has ended, which may be
    // after that job's result: why the album's gain was not written.
    void job_note(int current, const QString& note);

protected:
    void run() override;

private:
    Q_DISABLE_COPY_MOVE(EncodingThread)

    // The children that run now, through which cancel and pause reach them.
    struct Children;
    // The folders made for the batch's outputs, shared by the lanes.
    struct Folders;

    // A lane takes jobs from the queue and runs each to its end, one child at a time.
    void run_lane(Folders& folders);
    // The job at `n` (from 1), decided and run: skipped, failed before FFmpeg, or converted.
    JobResult run_job(int n, Folders& folders);
    // The job at `n` into its hidden file, once its folder is there.
    JobResult encode_aside(const EncodingJob& job, TemporaryOutput& output, int n);
    // One FFmpeg run judged: the job's result, and whether FFmpeg wrote its output whole, which
    // a cancel that comes after its exit does not undo.
    struct FfmpegResult
    {
        JobResult result;
        bool output_whole;
    };
    FfmpegResult run_ffmpeg(const QStringList& command, int n);
    // Job `n` has ended, its output in place or not: an album it completes gets its tags.
    void tell_albums(int n, JobFate fate);
    // Job `n`'s result, its count and, when the disk was full, the hold, in one piece.
    void announce_result(int n, const JobResult& result);
    // The running children follow the batch's pause.
    void children_follow_pause();

    const QList<EncodingJob> jobs;
    const std::chrono::milliseconds time_limit;
    QString output_folder;                                         // written before start only
    ExistingOutputs existing_outputs = ExistingOutputs::Overwrite; // written before start only
    bool keep_metadata = false;                                    // written before start only
    std::unique_ptr<AlbumGain> album_gain; // made before start only; null without ReplayGain
    std::atomic_bool is_cancelled{false};
    int completed_jobs = 0; // in the order the results leave, under the announcements' lock
    const std::unique_ptr<JobQueue> queue;
    const std::unique_ptr<Children> children;
};
