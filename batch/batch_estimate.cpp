#include "batch/batch_estimate.h"

#include <algorithm>
#include <cmath>

BatchEstimate::BatchEstimate(int files) : durations(std::max(files, 0), -1.0) {}

void BatchEstimate::set_duration(int index, double seconds)
{
    if (index < 0 || index >= durations.size())
        return;
    durations[index] = std::isfinite(seconds) && seconds > 0 ? seconds : -1.0;
    update();
}

void BatchEstimate::file_progress(int current, double fraction)
{
    // Only the file after the last one done can be running; anything else is stale.
    if (current != done + 1)
        return;
    running_share = std::clamp(fraction, 0.0, 1.0);
    update();
}

void BatchEstimate::file_done(int current)
{
    if (current <= done || current > durations.size())
        return;
    done = current;
    running_share = 0;
    update();
}

bool BatchEstimate::counts_media_time() const
{
    return !durations.isEmpty() &&
           std::all_of(durations.cbegin(), durations.cend(), [](double d) { return d > 0; });
}

void BatchEstimate::update()
{
    if (durations.isEmpty())
        return;
    double share = 0;
    if (counts_media_time()) {
        double total = 0;
        double behind = 0;
        for (qsizetype i = 0; i < durations.size(); ++i) {
            total += durations[i];
            if (i < done)
                behind += durations[i];
            else if (i == done)
                behind += running_share * durations[i];
        }
        share = behind / total;
    } else {
        share = (done + running_share) / static_cast<double>(durations.size());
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
