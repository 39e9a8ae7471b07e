#include "batch_run.h"

#include "ffmpeg_path.h"

#include <atomic>
#include <utility>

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
    EncodingThread* const worker = encoding_thread.get();
    connect(worker, &EncodingThread::job_started, this, &BatchRun::on_job_started);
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
    Q_EMIT file_line_changed(QString());
    file_clock.start();
    running_file = current;
    show_batch_progress();
    Q_EMIT job_started(current, total, filename);
}

void BatchRun::on_job_complete(const QString& output_file, bool success, const QString& message,
                               int completed)
{
    file_text.reset();
    Q_EMIT file_line_changed(QString());
    if (success)
        ++counts.converted;
    else if (!cancelled)
        ++counts.failed;
    estimate.file_done(completed);
    show_batch_progress();
    Q_EMIT job_complete(output_file, success, message, completed);
}

void BatchRun::on_all_complete()
{
    file_text.reset();
    Q_EMIT file_line_changed(QString());
    running_file = 0;
    Q_EMIT batch_line_changed(QString());
    Q_EMIT all_complete();
}

void BatchRun::on_job_progress(int current, double fraction, qint64 seconds_left)
{
    // The worker sends none after a job's job_complete, and notifications arrive in order, so
    // each one belongs to the file that the last job_started named.
    Q_EMIT file_line_changed(file_text.line(fraction, file_clock.elapsed() / 1000, seconds_left));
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
    stop_following(is_watched ? !is_watched() : false);
    Q_EMIT finished();
}

void BatchRun::show_batch_progress()
{
    if (running_file == 0)
        return;
    const double elapsed = static_cast<double>(batch_clock.elapsed()) / 1000;
    Q_EMIT batch_line_changed(batch_text.line(running_file, total(), estimate.fraction(),
                                              static_cast<qint64>(elapsed),
                                              estimate.seconds_left(elapsed)));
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
