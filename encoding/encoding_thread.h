#pragma once

#include "encoding/encoding_job.h"
#include "encoding/job_result.h"
#include "files/existing_outputs.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <chrono>
#include <memory>

class AlbumGain;
class JobPause;
class OutputFolders;
class TemporaryOutput;
class QProcess;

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

    // Before start: up to `count` files convert at once, taken in list order as each ends. With
    // 1, the default, the jobs run strictly one after another. Whatever the count, a job whose
    // output is that of a running one waits for it, so that it sees that job's output.
    void set_files_at_once(int count);
    int files_at_once() const { return lanes; }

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
    void resume();

    // Before start: the worker runs at most `lead` jobs ahead of what its receiver has handled,
    // as told by handled(). Without it, jobs that start no FFmpeg (skipped ones) would pile up
    // thousands of notifications, which the receiver's event loop then works through in one go.
    void follow_receiver(int lead);
    // Main thread: the receiver has handled the notifications of the first `completed` jobs.
    void handled(int completed);

    // How many FFmpeg children run now; any thread.
    int running_children() const;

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

    // One FFmpeg run: the job's result, and whether FFmpeg itself exited 0, which a cancel that
    // comes after its exit does not undo.
    struct FfmpegRun
    {
        JobResult result;
        bool ffmpeg_succeeded;
    };
    FfmpegRun run_ffmpeg(const QStringList& command, int n);
    // The job at `n` (from 1) into its hidden file, once its folder is there.
    JobResult encode_aside(const EncodingJob& job, TemporaryOutput& output, int n);
    // The job at `n` (from 1), decided and run: skipped, failed before FFmpeg, or converted.
    // `folders_lock` (null with one file at once) guards `folders` and the hidden file made in
    // a folder, against another lane's failure removing that folder.
    JobResult run_job(int n, OutputFolders& folders, QMutex* folders_lock);
    // Job `n` has ended, its output in place or not: an album it completes gets its tags.
    void tell_albums(int n, JobFate fate);

    // Several at once: this thread and lanes - 1 others each take the next job from one queue.
    void run_lanes();
    // After the last job: the albums a cancel left unfinished are told, then all_complete.
    void end_batch();
    void run_lane(OutputFolders& folders, QMutex& folders_lock);
    // The next job's position (from 1) once it may start, or 0 when there is none to start.
    int take_next();

    void set_paused(bool value);
    // Worker thread, after job `n`'s run: pauses the batch when the job met a full disk and
    // anything is left to do. Whether it did.
    bool hold_for_room(const JobResult& result, int n);
    // Job `n`'s result, its count and, when the disk was full, the hold; with several at once
    // under announce_lock.
    void announce_result(int n, const JobResult& result);
    // Worker thread: returns once job `n` may start: the batch is not paused, the receiver is
    // near enough, or the batch is cancelled.
    void hold_before_job(int n);
    // On a child's thread: that child follows the batch's pause.
    void follow_pause(const QProcess* child);

    const QList<EncodingJob> jobs;
    const std::chrono::milliseconds time_limit;
    QString output_folder;                                         // written before start only
    ExistingOutputs existing_outputs = ExistingOutputs::Overwrite; // written before start only
    bool keep_metadata = false;                                    // written before start only
    std::unique_ptr<AlbumGain> album_gain; // made before start only; null without ReplayGain
    std::atomic_bool is_cancelled{false};
    int completed_jobs = 0; // with several at once, guarded by announce_lock
    int lanes = 1;          // written before start only

    // A running child and its side of a pause.
    struct RunningChild
    {
        QProcess* process;
        JobPause* pause;
    };

    mutable QMutex process_lock;
    // Guarded by process_lock: the children that run now, one at most with one file at once.
    // Through it cancel and pause reach them.
    QList<RunningChild> current_processes;
    bool paused = false;        // guarded by process_lock
    int receiver_lead = 0;      // written before start only; 0: not followed
    int handled_jobs = 0;       // guarded by process_lock
    QWaitCondition pause_ended; // with process_lock: resumed, handled, cancelled or output free
    // Several at once, guarded by process_lock: which jobs a lane has taken, how many, the first
    // not taken, and the outputs being written.
    QList<bool> taken;
    int jobs_taken = 0;
    qsizetype first_untaken = 0;
    QSet<QString> running_outputs;
    // Several at once: a job's announcements leave in one piece, and its count with them.
    QMutex announce_lock;
};
