#pragma once

#include "batch_desktop.h"
#include "batch_estimate.h"
#include "batch_progress_text.h"
#include "encoding_job.h"
#include "encoding_thread.h"
#include "file_progress_text.h"
#include "media_duration.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Where a batch's entry stands: its fate in the list.
// NotConverted: a cancel ended the batch before its turn.
enum class FileState { Waiting, Converting, Converted, Skipped, Cancelled, Failed, NotConverted };

// What happens once a batch is done: only after one that ran to its end without a failed file.
enum class WhenDone { Nothing, Quit, Suspend, PowerOff };

// A clock that stands still while paused.
class PausableClock
{
public:
    // From zero; a paused clock stays paused.
    void start();
    void pause();
    void resume();
    qint64 elapsed_ms() const;

private:
    QElapsedTimer running;
    qint64 banked = 0;
    bool paused = false;
};

// One batch, run and followed: it makes and starts the worker for its jobs, follows the
// worker's notifications, reads the inputs' lengths beside it, keeps the file's and the
// batch's clocks, the estimate and the outcome counts, and tells the desktop. What a window
// shows of it leaves as the worker's notifications, passed on once the batch has followed
// them, and as finished texts. It knows no widget; a window only shows it.
class BatchRun : public QObject
{
    Q_OBJECT

public:
    // How a batch runs; only tests change it.
    struct Pace
    {
        std::chrono::milliseconds job_time_limit = EncodingThread::DEFAULT_TIME_LIMIT;
        DurationReader::Pace duration_pace;
        // Starts the worker; tests replace it to see a thread that cannot start.
        std::function<void(QThread&)> start_worker = [](QThread& worker) { worker.start(); };
        // How long the user has to stop what "When done" is about to do.
        std::chrono::seconds when_done_delay{60};
    };

    // `desktop` (may be null) must outlive the batch. `is_watched` says, as the batch ends,
    // whether the user sees it end; if not, the desktop announces the end.
    BatchRun(QList<EncodingJob> jobs, std::optional<QString> output_folder, BatchDesktop* desktop,
             std::function<bool()> is_watched, const Pace& pace);

    // Before start: what becomes of a job whose output is already there.
    void set_existing_outputs(ExistingOutputs policy) { existing_outputs = policy; }
    // Any time before the end; looked at once, as the batch ends.
    void set_when_done(WhenDone action) { when_done = action; }
    // Ends a running batch first, as the program's end does.
    ~BatchRun() override;

    // Makes and starts the worker and begins to follow it. False when the system would not
    // create the worker's thread: then nothing runs, and the desktop has heard nothing.
    bool start();
    // Stops the running file and starts no further one. False when no batch was running.
    bool cancel();
    // The program is ending: the batch is cancelled and waited for, and the desktop told
    // without a word to the user.
    void stop_for_quit();

    // The running FFmpeg and everything it started stop, and no further file starts; the clocks,
    // the time limit and the length reader stand still, and the computer may sleep.
    void pause();
    void resume();
    bool is_paused() const { return paused; }

    // What "When done" asks now that the batch has ended: Nothing unless it ran to its end
    // without a failed file.
    WhenDone action_due() const;

    const QList<EncodingJob>& jobs() const { return batch_jobs; }
    int total() const { return static_cast<int>(batch_jobs.size()); }
    // Null before start and when the thread could not be created.
    EncodingThread* worker() const { return encoding_thread.get(); }
    bool is_running() const;
    const BatchOutcome& outcome() const { return counts; }

signals:
    // The worker's notifications, each passed on once the batch has followed it.
    void job_started(int current, int total, const QString& filename);
    void job_complete(const QString& output_file, bool success, const QString& message,
                      int completed);
    void all_complete();
    // The worker's thread has ended; the length reader has stopped and the desktop has heard.
    void finished();

    // The running file's progress line and the batch's; empty when there is nothing to say.
    void file_line_changed(const QString& line);
    void batch_line_changed(const QString& line);
    // Entry `index` (from 0, in the order of the jobs) is now in `state`; `message` is the
    // worker's for a finished file, and `cause` the line of FFmpeg's error text that says why
    // it failed, when it said.
    void file_state_changed(int index, FileState state, const QString& message,
                            const QString& cause);
    void paused_changed(bool paused);

private:
    Q_DISABLE_COPY_MOVE(BatchRun)

    void on_job_started(int current, int total, const QString& filename);
    void on_job_complete(const QString& output_file, bool success, const QString& message,
                         int completed);
    void on_all_complete();
    void on_job_progress(int current, double fraction, qint64 seconds_left);
    void on_job_fate(int current, JobFate fate);
    void on_duration_read(int index, double seconds);
    void on_finished();
    void read_durations();
    void show_file_progress();
    void show_batch_progress();
    void stop_following(bool tell_user);

    const QList<EncodingJob> batch_jobs;
    const std::optional<QString> output_folder;
    BatchDesktop* const desktop;
    const std::function<bool()> is_watched;
    const Pace pace;

    std::unique_ptr<EncodingThread> encoding_thread;
    std::unique_ptr<DurationReader> duration_reader;

    ExistingOutputs existing_outputs = ExistingOutputs::Overwrite;
    WhenDone when_done = WhenDone::Nothing;
    bool cancelled = false;
    bool ended = false; // the worker ran to its end
    bool paused = false;
    bool desktop_has_batch = false;
    int running_file = 0; // from 1, once the first job_started has come
    JobFate last_fate = JobFate::Converted;
    QString last_cause; // of the job whose job_complete comes next
    // The running file's last figures, to show again as they stood after a pause.
    bool file_has_progress = false;
    double file_fraction = -1;
    qint64 file_seconds_left = -1;
    PausableClock file_clock;
    PausableClock batch_clock;
    BatchEstimate estimate;
    FileProgressText file_text;
    BatchProgressText batch_text;
    BatchOutcome counts;
};
