#pragma once

#include "encoding/ffmpeg_progress.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

// Turns what FFmpeg writes into progress notifications, at most one per interval. News that
// comes too soon waits on a timer rather than being dropped, so a quiet spell after a burst
// still shows where the child got to. Lives on the thread whose event loop waits for the child.
class ProgressReporter
{
public:
    using Notify = std::function<void(double fraction, qint64 seconds_left)>;

    ProgressReporter(std::chrono::milliseconds interval, Notify notify);

    // True when the child made progress.
    bool feed(QByteArrayView bytes);

    // Sends what is still waiting; nothing of this job may follow its result.
    void finish();

private:
    Q_DISABLE_COPY_MOVE(ProgressReporter)

    double wall_seconds() const { return static_cast<double>(clock.elapsed()) / 1000; }
    void report();

    const qint64 interval_ms;
    Notify notify;
    FfmpegProgress parser;
    TimeLeftEstimate estimate;
    QElapsedTimer clock;
    QTimer delay;
    qint64 last_report = -1;
    bool waiting = false;
};
