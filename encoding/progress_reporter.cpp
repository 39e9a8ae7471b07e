/*
 * Parses the child's output as it arrives and limits how often progress is passed on: feed()
 * reports at once when the interval has run out and otherwise arms a single-shot timer, and
 * finish() sends what that timer still held.
 */
#include "encoding/progress_reporter.h"

ProgressReporter::ProgressReporter(std::chrono::milliseconds interval, Notify notify)
    : interval_ms(interval.count()), notify(std::move(notify))
{
    clock.start();
    delay.setSingleShot(true);
    delay.setTimerType(Qt::PreciseTimer);
    QObject::connect(&delay, &QTimer::timeout, &delay, [this] { report(); });
}

bool ProgressReporter::feed(QByteArrayView bytes)
{
    if (!parser.feed(bytes))
        return false;
    estimate.add(wall_seconds(), parser.position());
    waiting = true;
    if (!delay.isActive()) {
        // At a 100 ms interval, news 30 ms after the last report waits 70 ms; the first news goes
        // out at once.
        const qint64 due = last_report < 0 ? 0 : last_report + interval_ms - clock.elapsed();
        if (due <= 0)
            report();
        else
            delay.start(static_cast<int>(due));
    }
    return true;
}

void ProgressReporter::finish()
{
    delay.stop();
    if (waiting)
        report();
}

void ProgressReporter::report()
{
    waiting = false;
    last_report = clock.elapsed();
    const double fraction = parser.fraction();
    // A negative fraction keeps value() from being called and sends -1 as the seconds left.
    const qint64 left =
        fraction < 0
            ? -1
            : estimate.seconds_left(wall_seconds(), parser.duration().value() - parser.position());
    notify(fraction, left);
}
