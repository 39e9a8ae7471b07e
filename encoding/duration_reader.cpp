/*
 * Probes a list of media files one after another on a worker thread and reports sizes, then
 * durations, through signals. run() drives it: it sends the sizes, sits out the start delay, then
 * alternates between a wait that keeps probing within its share of the time and one ffprobe
 * process run by probe(). Time is measured on a clock that stands still while the reader is
 * paused. The controlling thread never touches the process or the waiting loop directly: under
 * probe_lock it finds whichever is published there and posts a kill or a quit to it.
 */
#include "encoding/duration_reader.h"

#include "encoding/child_tie.h"
#include "files/input_checks.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_UNIX
#include <sched.h>
#include <sys/resource.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

QStringList probe_arguments(const QString& file)
{
    // These options leave the bare value on a line of its own, without section marks or key, which
    // is the form parse_probed_duration reads.
    return {QStringLiteral("-v"),
            QStringLiteral("error"),
            QStringLiteral("-show_entries"),
            QStringLiteral("format=duration"),
            QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1:nokey=1"),
            QStringLiteral("-i"),
            file};
}

// Whatever the probe does, the conversion beside it comes first.
void lower_priority(QProcess& process, bool idle_class)
{
#if defined(Q_OS_WIN)
    const auto base = process.createProcessArgumentsModifier();
    process.setCreateProcessArgumentsModifier(
        [base, idle_class](QProcess::CreateProcessArguments* args) {
            if (base)
                base(args);
            args->flags |= idle_class ? IDLE_PRIORITY_CLASS : BELOW_NORMAL_PRIORITY_CLASS;
        });
#elif defined(Q_OS_UNIX)
    // Setting a modifier replaces the one before, so the one from ChildTie::prepare_start is
    // fetched and run first. The watchdog it forks therefore already exists when the priority
    // drops, and is not lowered with the probe.
    const auto base = process.childProcessModifier();
    process.setChildProcessModifier([base, idle_class] {
        if (base)
            base();
        ::setpriority(PRIO_PROCESS, 0, 19);
#ifdef SCHED_IDLE
        // Linux: a core's idle time only, which niceness alone does not give: at nice 19 a
        // probe still takes a share of a core that the conversion wants.
        const sched_param idle{};
        if (idle_class)
            ::sched_setscheduler(0, SCHED_IDLE, &idle);
#else
        Q_UNUSED(idle_class);
#endif
    });
#endif
}

} // namespace

std::optional<double> parse_probed_duration(QByteArrayView output)
{
    // Only the first line counts; without a newline the whole output is taken. "12.5\n" gives
    // 12.5, while "N/A" and empty output fail the conversion.
    const qsizetype end = output.indexOf('\n');
    const QByteArray first = output.first(end < 0 ? output.size() : end).trimmed().toByteArray();
    bool ok = false;
    const double seconds = first.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0)
        return std::nullopt;
    return seconds;
}

QString ffprobe_beside(const QString& ffmpeg)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("ffprobe.exe");
#else
    const QString name = QStringLiteral("ffprobe");
#endif
    const QFileInfo probe(QFileInfo(ffmpeg).dir().filePath(name));
    return probe.isFile() && probe.isExecutable() ? probe.filePath() : QString();
}

std::chrono::milliseconds probe_pause(std::chrono::milliseconds spent,
                                      std::chrono::milliseconds since_start, double share)
{
    // Probing may resume once spent / share has passed since the start. With 100 ms spent and a
    // share of 0.02 that is at 5000 ms, so at 1200 ms the pause is 3800 ms, and from 5000 ms on it
    // is zero. The share must be above zero.
    const auto allowed_from =
        std::chrono::milliseconds(static_cast<qint64>(std::ceil(spent.count() / share)));
    return std::max(allowed_from - since_start, std::chrono::milliseconds(0));
}

DurationReader::DurationReader(QString ffprobe, QStringList files)
    : DurationReader(std::move(ffprobe), std::move(files), Pace{})
{}

DurationReader::DurationReader(QString ffprobe, QStringList files, Pace pace)
    : ffprobe(std::move(ffprobe)), files(std::move(files)), pace(pace)
{}

DurationReader::~DurationReader()
{
    // The wait has to happen here, while the members that run() uses still exist.
    stop();
    wait();
}

void DurationReader::stop()
{
    // Set before the lock is taken: probe() and rest() look at it after or while publishing their
    // pointer under the lock, so either they see the flag or the code below sees the pointer.
    stopped = true;
    // As with the worker's cancel: the kill goes to the probe's own thread, which reaps it.
    const QMutexLocker locker(&probe_lock);
    if (running_probe != nullptr) {
        // The pointer is valid while the lock is held, since probe() clears it under the same lock
        // before its process is destroyed.
        QProcess* const probe = running_probe;
        QMetaObject::invokeMethod(
            probe, [probe] { probe->kill(); }, Qt::QueuedConnection);
        running_probe = nullptr;
    }
    if (resting != nullptr) {
        QMetaObject::invokeMethod(resting, &QEventLoop::quit, Qt::QueuedConnection);
        resting = nullptr;
    }
}

void DurationReader::pause()
{
    const QMutexLocker locker(&probe_lock);
    if (paused)
        return;
    paused = true;
    paused_since = Clock::now();
}

void DurationReader::resume()
{
    const QMutexLocker locker(&probe_lock);
    if (!paused)
        return;
    paused = false;
    // A pause that began before reading did counts only from reading_since: paused at 2 s, reading
    // from 5 s, resumed at 9 s adds 4 s.
    paused_for += Clock::now() - std::max(paused_since, reading_since);
    if (resting != nullptr) {
        QMetaObject::invokeMethod(resting, &QEventLoop::quit, Qt::QueuedConnection);
        resting = nullptr;
    }
}

void DurationReader::run()
{
    {
        const QMutexLocker locker(&probe_lock);
        reading_since = Clock::now();
        paused_for = {}; // a pause before the start holds only from here
    }
    QList<qint64> sizes;
    sizes.reserve(files.size());
    for (const QString& file : files)
        sizes.append(QFileInfo(file).size());
    if (!stopped)
        Q_EMIT sizes_read(sizes);
    wait_until(pace.start_delay);
    std::chrono::milliseconds spent{0};
    for (int index = 0; index < files.size() && !stopped; ++index) {
        const std::chrono::milliseconds now = reading_time();
        // The start delay counts as elapsed time. With a delay of 5000 ms and a share of 0.02, a
        // first probe of 100 ms ends at 5100 and the next may follow at once; after another 100 ms
        // the third waits until 10000.
        wait_until(now + probe_pause(spent, now, pace.share));
        if (stopped)
            break;
        // A named pipe would hold ffprobe until something writes to it, and its length is
        // never known: the batch counts it as a stream.
        if (!is_readable_as_file(files[index])) {
            Q_EMIT duration_read(index, -1);
            continue;
        }
        Q_EMIT probe_started(index);
        const std::chrono::milliseconds probe_began = reading_time();
        const std::optional<double> seconds = probe(files[index]);
        spent += reading_time() - probe_began;
        // A probe killed by stop() also comes back without a value, which must not be reported as
        // an unknown length.
        if (!stopped)
            Q_EMIT duration_read(index, seconds.value_or(-1));
    }
}

std::chrono::milliseconds DurationReader::reading_time_locked() const
{
    const Clock::time_point now = Clock::now();
    Clock::duration held = paused_for;
    if (paused)
        held += now - std::max(paused_since, reading_since);
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - reading_since - held);
}

std::chrono::milliseconds DurationReader::reading_time()
{
    const QMutexLocker locker(&probe_lock);
    return reading_time_locked();
}

void DurationReader::wait_until(std::chrono::milliseconds moment)
{
    // Looks again after each rest, because a timer may run out early in reading time: with 1000 ms
    // to go and a pause of 300 ms meanwhile, 300 ms are still left.
    while (!stopped) {
        std::optional<std::chrono::milliseconds> span; // absent while paused: until resumed
        {
            const QMutexLocker locker(&probe_lock);
            if (!paused) {
                span = moment - reading_time_locked();
                if (*span <= std::chrono::milliseconds(0))
                    return;
            }
        }
        rest(span);
    }
}

void DurationReader::rest(std::optional<std::chrono::milliseconds> span)
{
    QEventLoop loop;
    if (span)
        QTimer::singleShot(*span, &loop, &QEventLoop::quit);
    {
        const QMutexLocker locker(&probe_lock);
        // A resume between the caller's look and here would find no loop to end.
        if (stopped || (!span && !paused))
            return;
        // From here stop() and resume() can end the wait. Their quit is queued, so one posted
        // before exec() is still delivered inside it, where a direct call would be lost.
        resting = &loop;
    }
    loop.exec();
    const QMutexLocker locker(&probe_lock);
    resting = nullptr;
}

std::optional<double> DurationReader::probe(const QString& file)
{
    // Made first, so that it lets go of the probe only after the probe has been reaped.
    ChildTie tie;
    QProcess process;
    process.setProgram(ffprobe);
    process.setArguments(probe_arguments(file));
    tie.prepare_start(process);
    // Must follow prepare_start, whose modifier it wraps.
    lower_priority(process, pace.idle_class);
    process.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that fails to start never emits finished, so this is what ends the loop then.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    // Killed alone, not as a group: ffprobe starts nothing, and the group kill of a conversion
    // would reach the running ffmpeg on Windows.
    QObject::connect(&limit, &QTimer::timeout, &process, [&process] { process.kill(); });

    process.start(QIODevice::ReadOnly);
    tie.adopt_started_child(process);
    {
        const QMutexLocker locker(&probe_lock);
        running_probe = &process;
    }
    if (stopped)
        process.kill();
    // A start that has already failed has sent its signal before the loop ran, and waiting now
    // would never end.
    if (process.state() != QProcess::NotRunning) {
        limit.start(pace.probe_limit);
        loop.exec();
    }
    {
        const QMutexLocker locker(&probe_lock);
        running_probe = nullptr;
    }
    // A probe killed by the time limit or by stop() ends as a crash, so whatever it had printed is
    // ignored.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        process.error() == QProcess::FailedToStart)
        return std::nullopt;
    return parse_probed_duration(process.readAllStandardOutput());
}
