#include "batch/batch_estimate.h"

#include <algorithm>
#include <cmath>

BatchEstimate::BatchEstimate(int files)
    : durations(std::max(files, 0), -1.0), finished(std::max(files, 0), false)
{}

void BatchEstimate::set_duration(int index, double seconds)
{
    if (index < 0 || index >= durations.size())
        return;
    const double old = durations[index];
    const double now = std::isfinite(seconds) && seconds > 0 ? seconds : -1.0;
    durations[index] = now;
    // Kept as sums, so that each change costs the same however long the batch is.
    for (const auto& [value, sign] : {std::pair(old, -1), std::pair(now, 1)}) {
        if (value <= 0)
            continue;
        known += sign;
        total_seconds += sign * value;
        if (finished[index])
            done_seconds += sign * value;
    }
    update();
}

void BatchEstimate::file_progress(int current, double fraction)
{
    const int index = current - 1;
    // A file that has ended sends nothing more; anything else is stale.
    if (index < 0 || index >= durations.size() || finished[index])
        return;
    running.insert(index, std::clamp(fraction, 0.0, 1.0));
    update();
}

void BatchEstimate::file_done(int current)
{
    const int index = current - 1;
    if (index < 0 || index >= durations.size() || finished[index])
        return;
    finished[index] = true;
    running.remove(index);
    ++done;
    if (durations[index] > 0)
        done_seconds += durations[index];
    update();
}

bool BatchEstimate::counts_media_time() const
{
    return !durations.isEmpty() && known == durations.size();
}

void BatchEstimate::update()
{
    if (durations.isEmpty())
        return;
    double share = 0;
    if (counts_media_time()) {
        double behind = done_seconds;
        for (auto each = running.cbegin(); each != running.cend(); ++each)
            behind += each.value() * durations[each.key()];
        share = behind / total_seconds;
    } else {
        double behind = done;
        for (const double running_share : running)
            behind += running_share;
        share = behind / static_cast<double>(durations.size());
    }
    highest = std::max(highest, std::clamp(share, 0.0, 1.0));
}

qint64 BatchEstimate::seconds_left(double elapsed_seconds) const
{
    if (elapsed_seconds < WARM_UP_SECONDS || highest <= 0)
        return -1;
    // The pace of the batch so far, as a whole: one slow or fast file moves it only a little.
    // Rounded up, but not for the last bits of a division: two thirds of 30 s is 20 s.
    return static_cast<qint64>(std::ceil(elapsed_seconds * (1 - highest) / highest - 1e-6));
}
