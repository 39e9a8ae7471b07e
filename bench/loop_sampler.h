#pragma once

// What the window benches share: letting the first paint pass, the event loop's stalls, seen as
// the gaps between the ticks of a 1 ms timer, and the percentile they are told by.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Shows the window and lets its first paint (fonts, style, backing store) pass: that is start-up
// cost, not what a bench measures.
inline void show_and_settle(QWidget& window)
{
    window.show();
    QElapsedTimer warm_up;
    warm_up.start();
    while (warm_up.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// values sorted, the one at fraction (0 to 1) of the way; 0 for none.
inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

inline double median_of(const std::vector<double>& values, int from, int to)
{
    return percentile(std::vector<double>(values.begin() + from, values.begin() + to), 0.5);
}

// longest_target_ms: printed beside the longest gap when there is one.
inline void print_gaps(const std::vector<double>& gaps, double longest_target_ms = 0)
{
    std::printf("  event-loop gap, longest:        %8.2f ms", percentile(gaps, 1.0));
    if (longest_target_ms > 0)
        std::printf("   (target < %.0f ms)", longest_target_ms);
    std::printf("\n  event-loop gap, 99th percentile: %7.2f ms   (target < 16 ms)\n",
                percentile(gaps, 0.99));
}

// A 1 ms timer on the main thread: the gaps between its ticks are the event loop's stalls.
class LoopSampler
{
public:
    explicit LoopSampler(std::function<void()> on_tick = [] {})
    {
        gaps.reserve(200000);
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, on_tick = std::move(on_tick)] {
            const qint64 now = clock.nsecsElapsed();
            gaps.push_back(double(now - last) / 1e6);
            last = now;
            on_tick();
        });
    }

    void start()
    {
        clock.start();
        timer.start();
    }
    void stop() { timer.stop(); }
    double elapsed_ms() const { return double(clock.nsecsElapsed()) / 1e6; }
    void print_gaps() const { ::print_gaps(gaps); }

    std::vector<double> gaps;

private:
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer timer;
};
