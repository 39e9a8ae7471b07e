#include "batch_run.h"

#include "ffmpeg_path.h"

#include <atomic>
#include <utility>

namespace {

// How many jobs the worker may run ahead of what the window has shown: enough that a file
// that takes any time never waits for the window, few enough that a run of skipped files
// reaches the window a turn of its event loop at a time.
constexpr int RECEIVER_LEAD = 16;

} // namespace

void PausableClock::start()
{
    banked = 0;
    running.start();
}

void PausableClock::pause()
{
    if (paused)
        return;
    banked += running.isValid() ? running.elapsed() : 0;
    paused = true;
}

void PausableClock::resume()
{
    if (!paused)
        return;
    running.start();
    paused = false;
}

qint64 PausableClock::elapsed_ms() const
{
    return banked + (paused || !running.isValid() ? 0 : running.elapsed());
}

BatchRun::BatchRun(QList<EncodingJob> jobs, std::optional<QString> output_folder,
                   BatchDesktop* desktop, std::function<bool()> is_watched, const Pace& pace)
    : batch_jobs(std::move(jobs)), output_folder(std::move(output_folder)), desktop(desktop),
      is_watched(std::move(is_watched)), pace(pace), estimate(total())
{}

BatchRun::~BatchRun()
{
    stop_for_quit();
}

bool BatchRun::is_running() const
{
    return encoding_thread && encoding_thread->isRunning();
}

bool BatchRun::start()
{
    encoding_thread = std::make_unique<EncodingThread>(batch_jobs, pace.job_time_limit);
    if (output_folder.has_value())
        encoding_thread->set_output_folder(*output_folder);
    encoding_thread->set_existing_outputs(existing_outputs);
    encoding_thread->follow_receiver(RECEIVER_LEAD);
    EncodingThread* const worker = encoding_thread.get();
    connect(worker, &EncodingThread::job_started, this, &BatchRun::on_job_started);
    connect(worker, &EncodingThread::job_fate, this, &BatchRun::on_job_fate);
    connect(worker, &EncodingThread::job_cause, this,
            [this](int, const QString& cause) { last_cause = cause; });
    connect(worker, &EncodingThread::job_complete, this, &BatchRun::on_job_complete);
    connect(worker, &EncodingThread::all_complete, this, &BatchRun::on_all_complete);
    connect(worker, &QThread::finished, this, &BatchRun::on_finished);
    connect(worker, &EncodingThread::job_progress, this, &BatchRun::on_job_progress);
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
    duration_reader = std::make_unique<DurationReader>(ffprobe, inputs, pace.duration_pace);
    duration_reader->setParent(this); // so that it can be found; the pointer owns it
    // Lengths sent just before the reader stopped die with it: the receiver is the reader's
    // owner, and a stopped reader is destroyed at once.
    connect(duration_reader.get(), &DurationReader::duration_read, this,
            &BatchRun::on_duration_read);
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
        encoding_thread->resume();
    show_file_progress();
    show_batch_progress();
    Q_EMIT paused_changed(false);
}

WhenDone BatchRun::action_due() const
{
    const bool clean = ended && !cancelled && counts.failed == 0;
    return clean ? when_done : WhenDone::Nothing;
}

void BatchRun::stop_for_quit()
{
    if (!encoding_thread)
        return;
    encoding_thread->cancel();
    encoding_thread->wait();
    stop_following(false);
}

void BatchRun::on_job_started(int current, int total, const QString& filename)
{
    file_text.reset();
    file_has_progress = false;
    Q_EMIT file_line_changed(QString());
    file_clock.start();
    running_file = current;
    show_batch_progress();
    Q_EMIT file_state_changed(current - 1, FileState::Converting, QString(), QString());
    Q_EMIT job_started(current, total, filename);
}

void BatchRun::on_job_fate(int /*current*/, JobFate fate)
{
    // Always just before its job's job_complete.
    last_fate = fate;
}

void BatchRun::on_job_complete(const QString& output_file, bool success, const QString& message,
                               int completed)
{
    file_text.reset();
    file_has_progress = false;
    Q_EMIT file_line_changed(QString());
    FileState state = FileState::Failed;
    switch (last_fate) {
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
    last_fate = JobFate::Converted;
    estimate.file_done(completed);
    show_batch_progress();
    Q_EMIT file_state_changed(completed - 1, state, message, std::exchange(last_cause, {}));
    Q_EMIT job_complete(output_file, success, message, completed);
    if (encoding_thread)
        encoding_thread->handled(completed);
}

void BatchRun::on_all_complete()
{
    file_text.reset();
    file_has_progress = false;
    Q_EMIT file_line_changed(QString());
    // Jobs after the last one started are no longer to come.
    if (cancelled) {
        for (int index = running_file; index < total(); ++index)
            Q_EMIT file_state_changed(index, FileState::NotConverted, QString(), QString());
    }
    running_file = 0;
    ended = !cancelled;
    Q_EMIT batch_line_changed(QString());
    Q_EMIT all_complete();
}

void BatchRun::on_job_progress(int current, double fraction, qint64 seconds_left)
{
    // The worker sends none after a job's job_complete, and notifications arrive in order, so
    // each one belongs to the file that the last job_started named.
    file_has_progress = true;
    file_fraction = fraction;
    file_seconds_left = seconds_left;
    show_file_progress();
    estimate.file_progress(current, fraction);
    show_batch_progress();
}

void BatchRun::on_duration_read(int index, double seconds)
{
    estimate.set_duration(index, seconds);
    show_batch_progress();
}

void BatchRun::on_finished()
{
    paused = false;
    stop_following(is_watched ? !is_watched() : false);
    Q_EMIT batch_line_changed(BatchProgressText::summary(counts, batch_clock.elapsed_ms() / 1000));
    Q_EMIT finished();
}

void BatchRun::show_file_progress()
{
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
    const QString line =
        batch_text.line(running_file, total(), estimate.fraction(), static_cast<qint64>(elapsed),
                        estimate.seconds_left(elapsed));
    Q_EMIT batch_line_changed(paused ? BatchProgressText::paused(line) : line);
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
