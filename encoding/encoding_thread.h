#pragma once

#include "encoding_job.h"
#include "existing_outputs.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <chrono>

class JobPause;
class QProcess;

// The outcome of one job: success and the message the log shows, and for a failed FFmpeg the
// line of its error text that says why, which the message's tail may have lost.
struct JobResult
{
    bool success;
    QString message;
    QString cause{};
};

// How a job ended, for whoever counts them: a timed-out job and one whose FFmpeg could not be
// launched are Failed; the job that a cancel stops is Cancelled.
enum class JobFate { Converted, Skipped, Failed, Cancelled };

// Runs one batch of jobs, one FFmpeg child at a time, on its own thread. Everything it has
// to say leaves through its signals; it never touches a widget.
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

    // Worker thread only.
    JobResult encode_file(const EncodingJob& job);

signals:
    void job_started(int current, int total, const QString& filename);
    void job_complete(const QString& output_file, bool success, const QString& message,
                      int completed);
    void all_complete();
    // Right before each job's job_complete.
    void job_fate(int current, JobFate fate);
    // Before job_fate, for a job whose FFmpeg failed and said why.
    void job_cause(int current, const QString& cause);
    // How far the running job has got: `fraction` 0..1, or -1 while FFmpeg has not said how
    // long the input is; `seconds_left` -1 while there is no estimate. A few a second at most,
    // each before its job's job_complete.
    void job_progress(int current, double fraction, qint64 seconds_left);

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
    FfmpegRun run_ffmpeg(const QStringList& command);

    void set_paused(bool value);
    // Worker thread: returns once the batch is not paused or is cancelled.
    // Worker thread: returns once job `n` may start: the batch is not paused, the receiver is
    // near enough, or the batch is cancelled.
    void hold_before_job(int n);
    // Worker thread: the running job's child follows the batch's pause.
    void follow_pause();

    const QList<EncodingJob> jobs;
    const std::chrono::milliseconds time_limit;
    QString output_folder;                                         // written before start only
    ExistingOutputs existing_outputs = ExistingOutputs::Overwrite; // written before start only
    std::atomic_bool is_cancelled{false};
    int completed_jobs = 0;
    int current_job = 0; // worker thread only: the position of the job that encode_file runs

    QMutex process_lock;
    QProcess* current_process = nullptr; // guarded by process_lock
    bool paused = false;                 // guarded by process_lock
    int receiver_lead = 0;               // written before start only; 0: not followed
    int handled_jobs = 0;                // guarded by process_lock
    QWaitCondition pause_ended;          // with process_lock: resumed, handled or cancelled
    JobPause* running_pause = nullptr;   // guarded by process_lock: the running job's
};
