// The worker's cost per job against the plainest way to run the same child the same number
// of times: QProcess start and waitForFinished in a loop. Each child writes a header and stats
// lines, so the worker's figure includes reading its progress.

#include "encoding/build_command.h"
#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "support/jobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int JOBS = 300;
constexpr int ROUNDS = 5;
constexpr double TARGET = 1.05;

// Outputs go where they can be written aside: a job whose folder is missing never reaches FFmpeg.
const QString& output_folder()
{
    static const QTemporaryDir folder;
    static const QString path = folder.path();
    return path;
}

EncodingJob quick_job(int n)
{
    return mp3_job(QStringLiteral("/nonexistent/in%1.wav").arg(n),
                   output_folder() + QStringLiteral("/out%1.mp3").arg(n));
}

qint64 run_worker(const QList<EncodingJob>& jobs)
{
    EncodingThread worker(jobs);
    int successes = 0;
    int notifications = 0;
    QObject::connect(
        &worker, &EncodingThread::job_progress, &worker, [&] { ++notifications; },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &EncodingThread::job_complete, &worker,
        [&](const QString&, bool ok, const QString&, int) { successes += ok ? 1 : 0; },
        Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    worker.start();
    worker.wait();
    const qint64 ns = clock.nsecsElapsed();
    if (notifications < jobs.size())
        std::fprintf(stderr, "worker: only %d progress notifications for %lld jobs\n",
                     notifications, static_cast<long long>(jobs.size()));
    if (successes != jobs.size())
        std::fprintf(stderr, "worker: only %d of %lld jobs succeeded\n", successes,
                     static_cast<long long>(jobs.size()));
    return ns;
}

qint64 run_plain_loop(const QList<EncodingJob>& jobs)
{
    QElapsedTimer clock;
    clock.start();
    for (const EncodingJob& job : jobs) {
        const QStringList command = build_command(job);
        QProcess process;
        process.start(command.first(), command.mid(1));
        process.waitForFinished(-1);
    }
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    // A header and two stats lines, so that every job's progress is read and reported.
    qputenv("FAKE_FFMPEG_SCRIPT", "stderr   Duration: 00:00:02.00, start: 0.000000\\n;"
                                  "stats 2 0 1000;exit 0");

    QList<EncodingJob> jobs;
    for (int n = 0; n < JOBS; ++n)
        jobs << quick_job(n);

    qint64 worker_best = std::numeric_limits<qint64>::max();
    qint64 plain_best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < ROUNDS; ++round) {
        plain_best = std::min(plain_best, run_plain_loop(jobs));
        worker_best = std::min(worker_best, run_worker(jobs));
    }
    const double worker_ms = worker_best / 1e6 / JOBS;
    const double plain_ms = plain_best / 1e6 / JOBS;
    std::printf("worker per-job overhead: %d jobs, best of %d rounds\n", JOBS, ROUNDS);
    std::printf("  EncodingThread   %.3f ms/job\n", worker_ms);
    std::printf("  plain QProcess   %.3f ms/job\n", plain_ms);
    std::printf("  ratio %.3f (target <= %.2f) %s\n", worker_ms / plain_ms, TARGET,
                worker_ms / plain_ms <= TARGET ? "met" : "MISSED");
    return 0;
}
