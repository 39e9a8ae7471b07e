// A batch of 20,000 jobs whose outputs all exist, run with "skip" and with "overwrite if older":
// the time from the start until the main thread has heard every job's three notifications, as
// the window would, against the same number of bare stats of the outputs. FFmpeg never runs.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "support/jobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Times how fast EncodingThread gets through jobs that need no conversion. One job list, backed by
// empty files on disk, serves all rounds; each round times the bare stats, then a fresh worker
// under each policy. The worker's signals are queued to the main thread, so run_batch must keep
// the event loop turning until the end arrives. The verdict is printed and does not change the
// exit code.
constexpr int JOBS = 20000;
constexpr int ROUNDS = 3;
// Spread over 20,000 jobs this allows 0.05 ms for each.
constexpr double TARGET_MS = 1000;

EncodingJob skipped_job(const QDir& dir, int n)
{
    return mp3_job(dir.filePath(QStringLiteral("in%1.wav").arg(n)),
                   dir.filePath(QStringLiteral("in%1_encoded.mp3").arg(n)));
}

// Milliseconds until the main thread has the batch's end.
double run_batch(const QList<EncodingJob>& jobs, ExistingOutputs policy, int* skipped)
{
    EncodingThread worker(jobs);
    worker.set_existing_outputs(policy);
    *skipped = 0;
    int notifications = 0;
    // The worker object belongs to the main thread, so what its own thread emits is queued and
    // these lambdas run here; the plain counters need no lock.
    QObject::connect(&worker, &EncodingThread::job_started, &worker, [&] { ++notifications; });
    QObject::connect(&worker, &EncodingThread::job_result, &worker,
                     [&](int, const JobResult& result) {
                         ++notifications;
                         *skipped += result.fate == JobFate::Skipped ? 1 : 0;
                     });
    QObject::connect(&worker, &EncodingThread::job_complete, &worker, [&] { ++notifications; });
    bool ended = false;
    // Queued calls to one receiver keep their order, so this one arrives after the notifications
    // emitted before it, and the clock stops only once those are handled.
    QObject::connect(&worker, &QThread::finished, &worker, [&] { ended = true; });
    QElapsedTimer clock;
    clock.start();
    worker.start();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = clock.nsecsElapsed() / 1e6;
    // A full batch of 20,000 gives 60,000; a shortfall is reported, but the time is still
    // returned.
    if (notifications != 3 * jobs.size())
        std::fprintf(stderr, "only %d notifications\n", notifications);
    return ms;
}

double stat_outputs(const QList<EncodingJob>& jobs)
{
    QElapsedTimer clock;
    clock.start();
    int found = 0;
    for (const EncodingJob& job : jobs) {
        struct stat info
        {
        };
        // The encoded name is a temporary that lives until the whole expression ends, so its
        // pointer stays valid during the call.
        found += ::stat(QFile::encodeName(job.output_file).constData(), &info) == 0 ? 1 : 0;
    }
    if (found != jobs.size())
        std::fprintf(stderr, "only %d outputs\n", found);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QList<EncodingJob> jobs;
    for (int n = 0; n < JOBS; ++n) {
        jobs << skipped_job(QDir(dir.path()), n);
        // Opening for writing creates the empty file. The input comes first, so its output is not
        // the older of the two.
        for (const QString& path : {jobs.last().input_file, jobs.last().output_file}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return 1;
        }
    }

    double skip_best = 1e12;
    double older_best = 1e12;
    double stat_best = 1e12;
    int skipped = 0;
    int older_skipped = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        stat_best = std::min(stat_best, stat_outputs(jobs));
        skip_best = std::min(skip_best, run_batch(jobs, ExistingOutputs::Skip, &skipped));
        older_best = std::min(older_best,
                              run_batch(jobs, ExistingOutputs::OverwriteIfOlder, &older_skipped));
    }
    std::printf("%d jobs whose outputs exist, best of %d rounds, to the main thread's last "
                "notification\n",
                JOBS, ROUNDS);
    std::printf("  skip                %.1f ms (%d skipped)\n", skip_best, skipped);
    std::printf("  overwrite if older  %.1f ms (%d skipped)\n", older_best, older_skipped);
    std::printf("  bare stat of each output %.1f ms\n", stat_best);
    // The slower policy decides: 400 ms and 1,100 ms print MISSED.
    const double worst = std::max(skip_best, older_best);
    std::printf("  target under %.0f ms each: %s\n", TARGET_MS,
                worst < TARGET_MS ? "met" : "MISSED");
    return 0;
}
