/*
 * Hands out a batch's jobs under one lock. take() sleeps until take_locked() gives a position or
 * 0; a finished job, a resume, a handled count or a new length wakes it to ask again. A job not
 * yet taken sits in exactly one of two ordered sets, by size or by length, and taking it erases it
 * there. The cancel flag is set outside, so wake() has to follow it for sleeping lanes to notice.
 */
#include "encoding/job_queue.h"

#include <QMutexLocker>

#include <algorithm>

JobQueue::JobQueue(int total, int lanes, const std::atomic_bool& cancelled)
    : jobs(std::max(total, 0)), cancelled(cancelled), lanes(std::max(lanes, 1)),
      running_output(jobs, false), sizes(jobs, 0), lengths(jobs, -1.0)
{
    same_output.reserve(jobs);
    for (qsizetype index = 0; index < jobs; ++index) {
        same_output.append(index);
        // Equal keys fall back to the index, so jobs of unknown size keep list order.
        by_size.insert({0.0, index});
    }
}

void JobQueue::set_files_at_once(int count)
{
    const QMutexLocker locker(&lock);
    lanes = std::max(count, 1);
}

int JobQueue::files_at_once() const
{
    const QMutexLocker locker(&lock);
    return lanes;
}

void JobQueue::set_same_output(QList<qsizetype> same)
{
    const QMutexLocker locker(&lock);
    if (same.size() == jobs)
        same_output = std::move(same);
}

void JobQueue::set_sizes(const QList<qint64>& given)
{
    const QMutexLocker locker(&lock);
    for (qsizetype index = 0; index < jobs && index < given.size(); ++index) {
        // The erase needs the old size to rebuild the key, and fails for a job already taken,
        // which is then left alone.
        if (lengths[index] >= 0 || !by_size.erase({-double(sizes[index]), index}))
            continue;
        sizes[index] = std::max<qint64>(given[index], 0);
        by_size.insert({-double(sizes[index]), index});
    }
}

void JobQueue::set_length(int index, double seconds)
{
    const QMutexLocker locker(&lock);
    // The first length stands; the negated test also turns away NaN.
    if (index < 0 || index >= jobs || lengths[index] >= 0 || !(seconds > 0))
        return;
    lengths[index] = seconds;
    // Seconds without known bytes would inflate the rate.
    if (sizes[index] > 0) {
        known_seconds += seconds;
        known_bytes += double(sizes[index]);
    }
    // Only a job still to start is ordered.
    if (by_size.erase({-double(sizes[index]), index}))
        by_length.insert({-seconds, index});
    changed.wakeAll();
}

double JobQueue::rate_locked() const
{
    return known_bytes > 0 ? known_seconds / known_bytes : 0;
}

bool JobQueue::blocked_locked(qsizetype index) const
{
    return running_output[same_output[index]];
}

bool JobQueue::held_locked() const
{
    // With lead 2 and 3 lanes, nothing starts while 4 taken jobs are unhandled.
    return paused_by_user || held_for_room ||
           (lead > 0 && taken_jobs - handled_jobs >= lead + lanes - 1);
}

int JobQueue::next_locked()
{
    if (lanes == 1) {
        // The one-at-a-time batch keeps the list's strict order.
        if (next_in_list >= jobs)
            return 0;
        const qsizetype index = next_in_list++;
        // Erased here too, so that a length read later cannot put a taken job back among the
        // candidates.
        if (by_size.erase({-double(sizes[index]), index}) == 0)
            by_length.erase({-lengths[index], index});
        running_output[same_output[index]] = true;
        return int(index) + 1;
    }
    // The two orders merged, longest first: sizes weigh as the seconds they hold at the pace of
    // the lengths read so far.
    const double rate = rate_locked();
    auto known = by_length.begin();
    auto sized = by_size.begin();
    while (known != by_length.end() || sized != by_size.end()) {
        // Keys are negative, so the smaller is the longer job: at 0.5 seconds a byte, 300 bytes
        // weigh -150 and go before a known -100. Without a rate, sized jobs go first.
        const bool from_known = sized == by_size.end() || (known != by_length.end() && rate > 0 &&
                                                           known->first <= sized->first * rate);
        auto& from = from_known ? known : sized;
        const qsizetype index = from->second;
        if (blocked_locked(index)) {
            // Only the local iterator moves on; the blocked job keeps its place for a later call.
            ++from;
            continue;
        }
        (from_known ? by_length : by_size).erase(from);
        running_output[same_output[index]] = true;
        return int(index) + 1;
    }
    return -1;
}

int JobQueue::take_locked()
{
    if (cancelled || taken_jobs >= jobs)
        return 0;
    if (held_locked())
        return -1;
    const int n = next_locked();
    if (n <= 0)
        return -1;
    ++taken_jobs;
    return n;
}

int JobQueue::take_now()
{
    const QMutexLocker locker(&lock);
    return take_locked();
}

int JobQueue::take()
{
    QMutexLocker locker(&lock);
    int n = take_locked();
    // Another lane may have taken the job between the wake and this check, so the answer is asked
    // for anew.
    while (n < 0) {
        changed.wait(&lock);
        n = take_locked();
    }
    return n;
}

bool JobQueue::finish(int n, bool disk_full)
{
    const QMutexLocker locker(&lock);
    ++finished_jobs;
    if (n >= 1 && n <= jobs)
        running_output[same_output[n - 1]] = false;
    changed.wakeAll();
    // The files still running write onto the same full disk; a batch with nothing left has
    // nothing to hold.
    const bool left = taken_jobs < jobs || taken_jobs > finished_jobs;
    if (!disk_full || cancelled || !left)
        return false;
    // Set under the same lock as the count above, so no lane can take a job in between.
    ++room_holds;
    held_for_room = true;
    return true;
}

void JobQueue::pause()
{
    const QMutexLocker locker(&lock);
    paused_by_user = true;
}

void JobQueue::resume(int holds_heard)
{
    const QMutexLocker locker(&lock);
    paused_by_user = false;
    // After two holds, resume(1) leaves the second standing.
    if (holds_heard < 0 || holds_heard >= room_holds)
        held_for_room = false;
    changed.wakeAll();
}

bool JobQueue::is_paused() const
{
    const QMutexLocker locker(&lock);
    return paused_by_user || held_for_room;
}

bool JobQueue::wait_while_paused()
{
    QMutexLocker locker(&lock);
    while ((paused_by_user || held_for_room) && !cancelled)
        changed.wait(&lock);
    return !cancelled;
}

void JobQueue::wake()
{
    // Taking the lock keeps the wake from falling between a lane's look at the flag and its wait.
    const QMutexLocker locker(&lock);
    changed.wakeAll();
}

void JobQueue::follow_receiver(int jobs_ahead)
{
    const QMutexLocker locker(&lock);
    lead = std::max(jobs_ahead, 0);
}

void JobQueue::handled(int completed)
{
    const QMutexLocker locker(&lock);
    // A smaller count arriving late never moves the receiver back.
    handled_jobs = std::max(handled_jobs, completed);
    changed.wakeAll();
}
