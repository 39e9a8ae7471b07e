#include "batch/batch_run.h"

#include "batch/room_notice.h"
#include "encoding/ffmpeg_path.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// How many jobs the worker may run ahead of what the window has shown: enough that a file
// that takes any time never waits for the window, few enough that a run of skipped files
// reaches the window a turn of its event loop at a time.
constexpr int RECEIVER_LEAD = 16;

} // namespace

BatchRun::BatchRun(QList<EncodingJob> jobs, const BatchChoices& choices, BatchDesktop* desktop,
                   std::function<bool()> is_watched, const Pace& pace)
    : batch_jobs(std::move(jobs)), desktop(desktop), is_watched(std::move(is_watched)), pace(pace),
      encoding_thread(std::make_unique<EncodingThread>(batch_jobs, pace.job_time_limit)),
      estimate(total()), started_entries(total(), false)
{
    estimate.set_lanes(choices.files_at_once);
    if (choices.output_folder.has_value())
        encoding_thread->set_output_folder(*choices.output_folder);
    encoding_thread->set_existing_outputs(choices.existing_outputs);
    encoding_thread->set_files_at_once(choices.files_at_once);
    encoding_thread->set_keep_metadata(choices.keep_metadata);
    encoding_thread->set_replaygain(choices.replaygain);
    encoding_thread->follow_receiver(RECEIVER_LEAD);
}

BatchRun::~BatchRun()
{
    stop_for_quit();
}

bool BatchRun::is_running() const
{
    return encoding_thread && encoding_thread->isRunning();
}

bool BatchRun::start(const std::function<void(EncodingThread&)>& connect_receiver)
{
    EncodingThread* const worker = encoding_thread.get();
    // Connected before the receiver, so that each notification reaches the batch first.
    connect(worker, &EncodingThread::job_started, this,
            [this](int current, int, const QString&) { on_job_started(current); });
    connect(worker, &EncodingThread::job_result, this, &BatchRun::on_job_result);
    connect(worker, &EncodingThread::held_for_room, this, &BatchRun::on_held_for_room);
    connect(worker, &EncodingThread::all_complete, this, &BatchRun::on_all_complete);
    connect(worker, &QThread::finished, this, &BatchRun::on_finished);
    connect(worker, &EncodingThread::job_progress, this, &BatchRun::on_job_progress);
    connect(worker, &EncodingThread::job_note, this,
            [this](int current, const QString& note) { Q_EMIT file_note(current - 1, note); });
    if (connect_receiver)
        connect_receiver(*worker);
    // After the receiver: a job counts as handled once the receiver has had its job_complete.
    connect(worker, &EncodingThread::job_complete, this,
            [worker](const QString&, bool, const QString&, int completed) {
                worker->handled(completed);
            });
    // A thread that could not be created leaves only Qt's warning: it never emits started,
    // nor finished. One that has already run to its end emitted started before its run.
    const auto started = std::make_shared<std::atomic_bool>(false);
    connect(
        worker, &QThread::started, worker, [started] { *started = true; }, Qt::DirectConnection);
    pace.start_worker(*worker);
    if (!worker->isRunning() && !*started) {
        encoding_thread.reset();
        return false;
    }

    batch_clock.start();
    for (int index = 0; index < total(); ++index)
        Q_EMIT file_state_changed(index, FileState::Waiting, QString(), QString());
    read_durations();
    if (desktop != nullptr) {
        desktop->batch_started(total());
        desktop_has_batch = true;
    }
    return true;
}

void BatchRun::read_durations()
{
    const QString ffprobe = ffprobe_beside(FFMPEG_PATH);
    if (ffprobe.isEmpty())
        return;
    QStringList inputs;
    inputs.reserve(batch_jobs.size());
    for (const EncodingJob& job : batch_jobs)
        inputs << job.input_file;
    // Where a core is left idle by the files converting at once, lengths are read at once and
    // in full, so that the time left is right from the first minute; otherwise in a small share.
    DurationReader::Pace reading = pace.duration_pace;
    if (encoding_thread->files_at_once() < QThread::idealThreadCount()) {
        reading.share = 1.0;
        reading.start_delay = std::chrono::milliseconds(0);
    }
    duration_reader = std::make_unique<DurationReader>(ffprobe, inputs, reading);
    duration_reader->setParent(this); // so that it can be found; the pointer owns it
    // A length the reader sent just before it stopped may still arrive: it only adds to an
    // estimate that is no longer shown.
    connect(duration_reader.get(), &DurationReader::duration_read, this,
            &BatchRun::on_duration_read);
    connect(duration_reader.get(), &DurationReader::sizes_read, this,
            [this](const QList<qint64>& sizes) {
                for (int index = 0; index < sizes.size(); ++index)
                    estimate.set_size(index, sizes.at(index));
            });
    duration_reader->start_reading();
}

bool BatchRun::cancel()
{
    if (!is_running())
        return false;
    cancelled = true;
    counts.cancelled = true;
    encoding_thread->cancel();
    return true;
}

void BatchRun::pause()
{
    if (!is_running() || paused)
        return;
    paused = true;
    encoding_thread->pause();
    if (duration_reader)
        duration_reader->pause();
    file_clock.pause();
    batch_clock.pause();
    if (desktop_has_batch)
        desktop->batch_paused();
    show_file_progress();
    show_batch_progress();
    Q_EMIT paused_changed(true);
}

void BatchRun::resume()
{
    if (!paused)
        return;
    paused = false;
    file_clock.resume();
    batch_clock.resume();
    if (duration_reader)
        duration_reader->resume();
    if (desktop_has_batch)
        desktop->batch_resumed();
    if (encoding_thread)
        encoding_thread->resume(room_holds_heard);
    show_file_progress();
    show_batch_progress();
    Q_EMIT paused_changed(false);
}

WhenDone BatchRun::action_due(WhenDone chosen) const
{
    const bool clean = ended && !cancelled && counts.failed == 0;
    return clean ? chosen : WhenDone::Nothing;
}

void BatchRun::stop_for_quit()
{
    if (!encoding_thread)
        return;
    encoding_thread->cancel();
    encoding_thread->wait();
    stop_following(false);
}

void BatchRun::on_job_started(int current)
{
    if (runs_several()) {
        running_left.insert(current, -1);
        show_file_progress();
    } else {
        clear_file_line();
        file_clock.start();
    }
    running_file = current;
    started_entries[current - 1] = true;
    estimate.file_started(current, double(batch_clock.elapsed_ms()) / 1000);
    show_batch_progress();
    Q_EMIT file_state_changed(current - 1, FileState::Converting, QString(), QString());
}

void BatchRun::on_job_result(int current, const JobResult& result)
{
    if (runs_several()) {
        running_left.remove(current);
        show_file_progress();
    } else {
        clear_file_line();
    }
    if (!result.note.isEmpty())
        Q_EMIT file_note(current - 1, result.note);
    FileState state = FileState::Failed;
    switch (result.fate) {
    case JobFate::Converted:
        state = FileState::Converted;
        ++counts.converted;
        break;
    case JobFate::Skipped:
        state = FileState::Skipped;
        ++counts.skipped;
        break;
    case JobFate::Cancelled:
        state = FileState::Cancelled;
        break;
    case JobFate::Failed:
        if (!cancelled)
            ++counts.failed;
        break;
    }
    estimate.file_done(current, double(batch_clock.elapsed_ms()) / 1000);
    show_batch_progress();
    Q_EMIT file_state_changed(current - 1, state, result.message, result.cause);
}

void BatchRun::on_held_for_room(int current)
{
    ++room_holds_heard;
    // A cancel ends the worker whatever holds it.
    if (cancelled)
        return;
    // The worker has paused itself already; the rest of the batch follows, as for the user's
    // pause. A resume the user pressed meanwhile was for an earlier pause, and this one stands.
    pause();
    // A batch whose worker has ended meanwhile has nothing left to hold, nor a Resume to press.
    if (!paused)
        return;
    QList<double> lengths;
    lengths.reserve(total());
    for (int index = 0; index < total(); ++index)
        lengths.append(estimate.duration(index));
    const RoomNotice notice = room_notice(batch_jobs, started_entries, current - 1,
                                          encoding_thread->existing_outputs_choice(), lengths);
    Q_EMIT out_of_room(current - 1, notice.title, notice.text);
}

void BatchRun::on_all_complete()
{
    clear_file_line();
    // Jobs that never started are no longer to come. With several at once, one that waited
    // for a running entry's output may lie before the last started.
    if (cancelled) {
        for (int index = 0; index < total(); ++index) {
            if (!started_entries[index])
                Q_EMIT file_state_changed(index, FileState::NotConverted, QString(), QString());
        }
    }
    running_file = 0;
    // Cancelled or not: whether a cancel came, even after this, is action_due's to weigh.
    ended = true;
    Q_EMIT batch_line_changed(QString());
}

void BatchRun::on_job_progress(int current, double fraction, qint64 seconds_left)
{
    if (runs_several()) {
        // The worker sends none after a job's result, and notifications arrive in order.
        if (!running_left.contains(current))
            return;
        running_left[current] = seconds_left;
        Q_EMIT file_share_changed(current - 1, fraction);
    } else {
        // The worker sends none after a job's result, and notifications arrive in order, so
        // each one belongs to the file that the last job_started named.
        file_has_progress = true;
        file_fraction = fraction;
        file_seconds_left = seconds_left;
    }
    show_file_progress();
    estimate.file_progress(current, fraction, seconds_left);
    show_batch_progress();
}

void BatchRun::on_duration_read(int index, double seconds)
{
    estimate.set_duration(index, seconds);
    if (encoding_thread)
        encoding_thread->set_length(index, seconds);
    show_batch_progress();
}

void BatchRun::on_finished()
{
    paused = false;
    stop_following(is_watched ? !is_watched() : false);
    Q_EMIT batch_line_changed(BatchProgressText::summary(counts, batch_clock.elapsed_ms() / 1000));
    Q_EMIT finished();
}

void BatchRun::clear_file_line()
{
    file_text.reset();
    file_has_progress = false;
    Q_EMIT file_line_changed(QString());
}

void BatchRun::show_file_progress()
{
    if (runs_several()) {
        // The line speaks for the running files together: how many, and when the last is done.
        qint64 last_left = running_left.isEmpty() ? -1 : 0;
        for (const qint64 left : std::as_const(running_left))
            last_left = left < 0 || last_left < 0 ? -1 : std::max(last_left, left);
        Q_EMIT file_line_changed(
            running_left.isEmpty()
                ? QString()
                : file_text.running_line(static_cast<int>(running_left.size()), last_left));
        return;
    }
    if (!file_has_progress)
        return;
    Q_EMIT file_line_changed(
        file_text.line(file_fraction, file_clock.elapsed_ms() / 1000, file_seconds_left));
}

void BatchRun::show_batch_progress()
{
    if (running_file == 0)
        return;
    const double elapsed = static_cast<double>(batch_clock.elapsed_ms()) / 1000;
    const qint64 left = estimate.seconds_left(elapsed);
    const QString line = batch_text.line(running_file, total(), estimate.fraction(),
                                         static_cast<qint64>(elapsed), left);
    Q_EMIT batch_line_changed(paused ? BatchProgressText::paused(line) : line);
    Q_EMIT batch_progress_changed(estimate.fraction(), left);
    if (desktop_has_batch)
        desktop->batch_progress(estimate.fraction());
}

void BatchRun::stop_following(bool tell_user)
{
    // No ffprobe outlives its batch: the running one is killed and reaped, which takes as
    // long as the kill, not as long as the probe.
    duration_reader.reset();
    if (!desktop_has_batch)
        return;
    desktop_has_batch = false;
    desktop->batch_ended(counts, tell_user);
}
