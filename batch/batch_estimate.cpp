#include "batch/batch_estimate.h"

#include <queue>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Past this many files still to start, the time left is taken from the bound that the longest
// first order meets with many small files: the longest lane now, or what is left shared evenly.
constexpr qsizetype EXACT_SCHEDULE_FILES = 512;

} // namespace

BatchEstimate::BatchEstimate(int files)
    : durations(std::max(files, 0), -1.0), sizes(std::max(files, 0), 0),
      finished(std::max(files, 0), false)
{}

void BatchEstimate::set_lanes(int count)
{
    lanes = std::max(count, 1);
}

// Kept as sums, so that each change costs the same however long the batch is: a file leaves
// the sums as it stood and enters them anew.
void BatchEstimate::account(int index, int sign)
{
    const double duration = durations[index];
    const double size = double(sizes[index]);
    if (duration > 0) {
        known += sign;
        known_seconds += sign * duration;
        if (size > 0) {
            sized_seconds += sign * duration;
            sized_bytes += sign * size;
        }
        if (finished[index])
            done_seconds += sign * duration;
    } else if (size > 0) {
        unknown_sized += sign;
        unknown_bytes += sign * size;
        if (finished[index]) {
            done_sized += sign;
            done_bytes += sign * size;
        }
    } else if (finished[index]) {
        done_neither += sign;
    }
}

void BatchEstimate::set_duration(int index, double seconds)
{
    if (index < 0 || index >= durations.size())
        return;
    account(index, -1);
    durations[index] = std::isfinite(seconds) && seconds > 0 ? seconds : -1.0;
    account(index, 1);
    update();
}

void BatchEstimate::set_size(int index, qint64 bytes)
{
    if (index < 0 || index >= sizes.size())
        return;
    account(index, -1);
    sizes[index] = std::max<qint64>(bytes, 0);
    account(index, 1);
    update();
}

void BatchEstimate::file_started(int current, double elapsed)
{
    const int index = current - 1;
    if (index < 0 || index >= durations.size() || finished[index])
        return;
    started_at.insert(index, elapsed);
}

void BatchEstimate::file_progress(int current, double fraction, qint64 seconds_left)
{
    const int index = current - 1;
    // A file that has ended sends nothing more; anything else is stale.
    if (index < 0 || index >= durations.size() || finished[index])
        return;
    running.insert(index, std::clamp(fraction, 0.0, 1.0));
    own_left.insert(index, seconds_left);
    update();
}

void BatchEstimate::file_done(int current, double elapsed)
{
    const int index = current - 1;
    if (index < 0 || index >= durations.size() || finished[index])
        return;
    account(index, -1);
    finished[index] = true;
    account(index, 1);
    running.remove(index);
    own_left.remove(index);
    if (const auto start = started_at.constFind(index); start != started_at.constEnd()) {
        if (elapsed >= *start)
            busy_seconds += elapsed - *start;
        started_at.erase(start);
    }
    ++done;
    update();
}

double BatchEstimate::rate() const
{
    return sized_bytes > 0 ? sized_seconds / sized_bytes : 0;
}

double BatchEstimate::mean_weight() const
{
    if (known > 0) {
        const double per_byte = rate();
        if (per_byte > 0)
            return (known_seconds + unknown_bytes * per_byte) / (known + unknown_sized);
        return known_seconds / known;
    }
    return unknown_sized > 0 ? unknown_bytes / unknown_sized : 1.0;
}

double BatchEstimate::weight(int index) const
{
    if (durations[index] > 0)
        return durations[index];
    if (sizes[index] > 0) {
        if (known == 0)
            return double(sizes[index]); // bytes are the measure
        if (const double per_byte = rate(); per_byte > 0)
            return double(sizes[index]) * per_byte;
    }
    return mean_weight();
}

double BatchEstimate::total_weight() const
{
    const auto files = static_cast<int>(durations.size());
    const int neither = files - known - unknown_sized;
    const double mean = mean_weight();
    if (known > 0) {
        if (const double per_byte = rate(); per_byte > 0)
            return known_seconds + unknown_bytes * per_byte + neither * mean;
        return known_seconds + (unknown_sized + neither) * mean;
    }
    return unknown_bytes + neither * mean;
}

double BatchEstimate::done_weight() const
{
    const double mean = mean_weight();
    double behind = 0;
    if (known > 0) {
        if (const double per_byte = rate(); per_byte > 0)
            behind = done_seconds + done_bytes * per_byte + done_neither * mean;
        else
            behind = done_seconds + (done_sized + done_neither) * mean;
    } else {
        behind = done_bytes + done_neither * mean;
    }
    for (auto each = running.cbegin(); each != running.cend(); ++each)
        behind += each.value() * weight(each.key());
    return behind;
}

void BatchEstimate::update()
{
    if (durations.isEmpty())
        return;
    const double total = total_weight();
    if (total > 0)
        highest = std::max(highest, std::clamp(done_weight() / total, 0.0, 1.0));
}

qint64 BatchEstimate::seconds_left(double elapsed_seconds) const
{
    if (elapsed_seconds < WARM_UP_SECONDS || highest <= 0)
        return -1;
    if (highest >= 1)
        return 0;
    double busy = busy_seconds;
    for (const double start : started_at)
        busy += std::max(elapsed_seconds - start, 0.0);
    const double behind = done_weight();
    if (busy <= 0 || behind <= 0) {
        // The pace of the batch so far, as a whole: one slow or fast file moves it only a little.
        // Rounded up, but not for the last bits of a division: two thirds of 30 s is 20 s.
        return static_cast<qint64>(std::ceil(elapsed_seconds * (1 - highest) / highest - 1e-6));
    }
    // The pace of one lane while it runs a file.
    const double pace = behind / busy;
    // What every file not done still weighs, from the sums: the running files less their shares.
    const double total_left = total_weight() - behind;
    if (lanes == 1)
        return static_cast<qint64>(std::ceil(total_left / pace - 1e-6));
    const auto left_of = [this](int index) {
        return weight(index) * (1 - running.value(index, 0.0));
    };
    // In seconds from here: a running file that knows its own pace says how long its lane is
    // still busy, which the average pace of the lanes would misjudge for a file unlike the
    // others.
    double makespan = 0;
    if (durations.size() - done - started_at.size() > EXACT_SCHEDULE_FILES) {
        double longest_lane = 0;
        for (auto each = started_at.cbegin(); each != started_at.cend(); ++each)
            longest_lane = std::max(longest_lane, left_of(each.key()));
        makespan = std::max(longest_lane / pace, total_left / pace / lanes);
    } else {
        std::vector<double> waiting;
        for (int index = 0; index < durations.size(); ++index) {
            if (!finished[index] && !started_at.contains(index))
                waiting.push_back(left_of(index));
        }
        std::priority_queue<double, std::vector<double>, std::greater<>> seconds;
        for (auto each = started_at.cbegin(); each != started_at.cend(); ++each) {
            const qint64 own = own_left.value(each.key(), -1);
            seconds.push(own >= 0 ? double(own) : left_of(each.key()) / pace);
        }
        while (int(seconds.size()) < lanes)
            seconds.push(0);
        std::sort(waiting.begin(), waiting.end(), std::greater<>());
        for (const double left : waiting) {
            const double least = seconds.top();
            seconds.pop();
            seconds.push(least + left / pace);
        }
        while (!seconds.empty()) {
            makespan = std::max(makespan, seconds.top());
            seconds.pop();
        }
    }
    return static_cast<qint64>(std::ceil(makespan - 1e-6));
}
