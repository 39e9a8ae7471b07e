// Twenty short real conversions through the worker against a plain bash loop running the
// same FFmpeg argument lists: the worker should add nothing noticeable to a real batch.

#include "encoding/build_command.h"
#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "real_clips.h"
#include "shell_batch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Feeds one job list to two runners: EncodingThread takes the jobs themselves, and a bash script
// holds the command that build_command gives for each. Every round times the script and then the
// worker, both writing the same output paths, and the lowest time of each side goes into the
// ratio. The verdict is only printed, so a missed target still ends with exit code 0.
constexpr int JOBS = 20;
constexpr int ROUNDS = 3;
constexpr double TARGET = 1.02;

qint64 run_worker(const QList<EncodingJob>& jobs)
{
    EncodingThread worker(jobs);
    int failures = 0;
    // The direct connection runs the lambda in the thread that emits. A queued call would not
    // arrive during the run, as this thread blocks in wait() with no event loop.
    QObject::connect(
        &worker, &EncodingThread::job_complete, &worker,
        [&](const QString&, bool ok, const QString& message, int) {
            if (!ok && ++failures == 1)
                std::fprintf(stderr, "worker job failed: %s\n", qPrintable(message));
        },
        Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    worker.start();
    worker.wait();
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty()) {
        std::printf("real batch: ffmpeg not found, skipped\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("bench source.mkv"));
    make_short_clip(input);

    QList<EncodingJob> jobs;
    // With set -e, bash stops at the first conversion that fails.
    QString script = QStringLiteral("set -e\n");
    for (int n = 0; n < JOBS; ++n) {
        const EncodingJob job =
            mp4_job(input, dir.filePath(QStringLiteral("out %1_encoded.mp4").arg(n)));
        jobs << job;
        script += shell_line(build_command(job));
    }
    const QString script_path = dir.filePath(QStringLiteral("loop.sh"));
    QFile file(script_path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(script.toUtf8());
    // Closing flushes the buffered text, so bash reads the whole script.
    file.close();

    qint64 worker_best = std::numeric_limits<qint64>::max();
    qint64 shell_best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < ROUNDS; ++round) {
        shell_best = std::min(shell_best, timed_run(QStringLiteral("bash"), {script_path}));
        worker_best = std::min(worker_best, run_worker(jobs));
    }
    // 2.03 s against 2.00 s gives 1.015 and meets the target; 2.06 s gives 1.030 and misses it.
    const double ratio = double(worker_best) / double(shell_best);
    std::printf("real batch: %d conversions (0.5 s 160x120 to mp4), best of %d rounds\n", JOBS,
                ROUNDS);
    std::printf("  EncodingThread   %.3f s\n", worker_best / 1e9);
    std::printf("  bash loop        %.3f s\n", shell_best / 1e9);
    std::printf("  ratio %.3f (target <= %.2f) %s\n", ratio, TARGET,
                ratio <= TARGET ? "met" : "MISSED");
    return 0;
}
