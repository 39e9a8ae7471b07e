#pragma once

#include "batch/batch_desktop.h"
#include "batch/batch_estimate.h"
#include "batch/batch_outcome.h"
#include "batch/batch_progress_text.h"
#include "batch/file_progress_text.h"
#include "batch/file_state.h"
#include "batch/pausable_clock.h"
#include "batch/when_done.h"
#include "encoding/duration_reader.h"
#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/job_result.h"
#include "files/existing_outputs.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What a batch is asked beside its jobs, as chosen when it starts; the worker keeps them.
struct BatchChoices
{
    // Each job's folders below it are made as the job needs them; none without one.
    std::optional<QString> output_folder;
    ExistingOutputs existing_outputs = ExistingOutputs::Overwrite;
    // How many files convert at once; 1 runs them strictly one after another.
    int files_at_once = 1;
    // Whether outputs keep their inputs' tags, cover art and dates.
    bool keep_metadata = false;
    // Whether outputs get ReplayGain tags: each track's, and its input folder's album's.
    bool replaygain = false;
};

// One batch, run and followed: it makes and starts the worker for its jobs, follows the
// worker's notifications, reads the inputs' lengths beside it, keeps the file's and the
// batch's clocks, the estimate and the outcome counts, and tells the desktop. A window hears
// the worker's notifications from the worker itself, each after the batch has followed it,
// and the batch's own news as finished texts. It knows no widget; a window only shows it.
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
    BatchRun(QList<EncodingJob> jobs, const BatchChoices& choices, BatchDesktop* desktop,
             std::function<bool()> is_watched, const Pace& pace);
    // Ends a running batch first, as the program's end does.
    ~BatchRun() override;

    // Starts the worker and begins to follow it. `connect_receiver` connects whoever shows the
    // batch to the worker's notifications, which reach it queued, each after the batch's own
    // handling and never inside it. False when the system would not create the worker's
    // thread: then nothing runs, and the desktop has heard nothing.
    bool start(const std::function<void(EncodingThread&)>& connect_receiver = {});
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

    // What the `chosen` "When done" asks now that the batch has ended: Nothing unless it ran to
    // its end without a failed file.
    WhenDone action_due(WhenDone chosen) const;

    const QList<EncodingJob>& jobs() const { return batch_jobs; }
    // Several at once: the bar counts files done, and each running entry shows its share.
    bool runs_several() const { return encoding_thread && encoding_thread->files_at_once() > 1; }
    int total() const { return static_cast<int>(batch_jobs.size()); }
    // Null when the thread could not be created.
    EncodingThread* worker() const { return encoding_thread.get(); }
    bool is_running() const;
    const BatchOutcome& outcome() const { return counts; }

signals:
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
    // How far the whole batch has got, 0..1 (it never goes back), and about how many seconds it
    // still takes (-1 while there is no estimate), as its line says them.
    void batch_progress_changed(double fraction, qint64 seconds_left);
    // Several at once: how far running entry `index` has got, 0..1, or -1 while unknown.
    void file_share_changed(int index, double fraction);
    void paused_changed(bool paused);
    // Entry `index`'s file met a full output disk and the batch is paused for it, until the
    // user makes room and resumes: what to tell the user.
    void out_of_room(int index, const QString& title, const QString& text);
    // What entry `index`'s output could not keep of its input's metadata or gain, before the
    // entry's file_state_changed for its end; or why its album's gain was not written, which
    // may come after it.
    void file_note(int index, const QString& note);

private:
    Q_DISABLE_COPY_MOVE(BatchRun)

    void on_job_started(int current);
    void on_job_result(int current, const JobResult& result);
    void on_held_for_room(int current);
    void on_all_complete();
    void on_job_progress(int current, double fraction, qint64 seconds_left);
    void on_duration_read(int index, double seconds);
    void on_finished();
    void read_durations();
    // One file at a time: the line under the status line empty, its time left forgotten.
    void clear_file_line();
    void show_file_progress();
    void show_batch_progress();
    void stop_following(bool tell_user);

    const QList<EncodingJob> batch_jobs;
    BatchDesktop* const desktop;
    const std::function<bool()> is_watched;
    const Pace pace;

    std::unique_ptr<EncodingThread> encoding_thread;
    std::unique_ptr<DurationReader> duration_reader;

    bool cancelled = false;
    bool ended = false; // the worker's loop is over: all_complete has come
    bool paused = false;
    int room_holds_heard = 0; // the worker's holds for room handled so far
    bool desktop_has_batch = false;
    int running_file = 0; // from 1, once the first job_started has come
    // Several at once: each running file's time left by position (from 1), -1 while unknown.
    QMap<int, qint64> running_left;
    // The running file's last figures, to show again as they stood after a pause.
    bool file_has_progress = false;
    double file_fraction = -1;
    qint64 file_seconds_left = -1;
    PausableClock file_clock;
    PausableClock batch_clock;
    BatchEstimate estimate;
    QList<bool> started_entries; // by index: whether the entry's job has started
    FileProgressText file_text;
    BatchProgressText batch_text;
    BatchOutcome counts;
};
