#pragma once

#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>
#include <set>
#include <utility>

// Which job of a batch starts next, for any number of files at once, and when none may. It hands
// out positions (from 1) to the lanes that run them:
// - one at a time, strictly in list order;
// - several at once, the longest file first (its length once read, its input's size until then,
//   both counted in seconds once any length is known), so that a long file listed last does not
//   hold the batch's end; a job whose output is a running job's waits for it;
// - none while paused by the user, while held for a full disk, or while the receiver is too far
//   behind; none at all once the batch is cancelled.
// Every method may be called from any thread; take() blocks its caller until it has an answer.
class JobQueue
{
public:
    // `cancelled` is the batch's own flag, which must outlive the queue: the queue only reads it.
    JobQueue(int total, int lanes, const std::atomic_bool& cancelled);

    // Before the first take: how many lanes take from it.
    void set_files_at_once(int count);

    // Before the first take. `same_output` gives, for each job by index, the first job whose
    // output is the same file (itself when none); without it every output is its own.
    void set_same_output(QList<qsizetype> same_output);
    // Before the first take: the inputs' sizes in bytes by index (0 when unknown).
    void set_sizes(const QList<qint64>& sizes);
    // The length of job `index` (from 0) in seconds, once read; any time.
    void set_length(int index, double seconds);

    // The next job's position (from 1) once it may start, or 0 when none is left to start.
    int take();
    // The same without waiting: the job that may start now, or -1 when one would have to wait,
    // 0 when none is left.
    int take_now();
    // Job `n` has ended. When it failed for a full disk and anything is left to do, the batch
    // holds itself before any further job can start: whether it did.
    bool finish(int n, bool disk_full);

    void pause();
    // Ends the user's pause and the holds for room among the first `holds_heard` (all of them
    // when negative): a hold its caller has not heard of yet stands.
    void resume(int holds_heard = -1);
    bool is_paused() const;
    // Returns once the batch is not paused (by the user or for room): true, or false once it
    // is cancelled. For work of a job's own that should follow the pause.
    bool wait_while_paused();
    // Wakes the lanes that wait, to see the cancel.
    void wake();

    // The receiver has handled the first `completed` jobs; no lane runs more than `lead`
    // ahead of it (and one more for each further lane). 0 lets them run free.
    void follow_receiver(int lead);
    void handled(int completed);

    int files_at_once() const;
    int total() const { return jobs; }

private:
    Q_DISABLE_COPY_MOVE(JobQueue)

    // Under lock. The start order of jobs not yet taken: longest first.
    using Candidates = std::set<std::pair<double, qsizetype>>; // (-seconds or -bytes, index)
    int next_locked();
    // take_now() under the lock.
    int take_locked();
    bool held_locked() const;
    double rate_locked() const; // seconds a byte among the lengths read; 0 before any
    bool blocked_locked(qsizetype index) const;

    const int jobs;
    const std::atomic_bool& cancelled;

    mutable QMutex lock;
    // Guarded by lock: resumed, handled, cancelled, a job finished or a length read.
    QWaitCondition changed;
    int lanes = 1;
    bool paused_by_user = false;
    bool held_for_room = false;
    int room_holds = 0;
    int lead = 0;
    int handled_jobs = 0;
    int taken_jobs = 0;
    int finished_jobs = 0;
    qsizetype next_in_list = 0; // one at a time
    QList<qsizetype> same_output;
    QList<bool> running_output; // by the first job of each output
    QList<qint64> sizes;
    QList<double> lengths; // -1 while unknown
    double known_seconds = 0;
    double known_bytes = 0;
    Candidates by_length; // jobs whose length is known
    Candidates by_size;   // the others
};
