// A real batch of twenty short conversions with the inputs' lengths read by ffprobe beside it,
// as the window does, against the same batch without: reading the lengths must not slow the
// batch down. The clips are long enough for the batch to outlast the reader's start delay, so
// that lengths are read while it runs.

#include "encoding/duration_reader.h"
#include "encoding/encoding_thread.h"
#include "real_clips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr int JOBS = 20;
constexpr int ROUNDS = 9;
const QString CLIP_SECONDS = QStringLiteral("10");
constexpr double TARGET = 1.02;

struct Run
{
    qint64 ns = 0;
    int lengths = 0; // read while the batch ran
};

// As the window does it: the reader starts with the batch and is stopped at its end.
Run run_batch(const QList<EncodingJob>& jobs, const QString& ffprobe)
{
    QStringList inputs;
    for (const EncodingJob& job : jobs)
        inputs << job.input_file;
    EncodingThread worker(jobs);
    std::unique_ptr<DurationReader> reader;
    std::atomic_int lengths{0};
    QElapsedTimer clock;
    clock.start();
    worker.start();
    if (!ffprobe.isEmpty()) {
        reader = std::make_unique<DurationReader>(ffprobe, inputs);
        QObject::connect(
            reader.get(), &DurationReader::duration_read, reader.get(),
            [&lengths](int, double seconds) { lengths += seconds > 0 ? 1 : 0; },
            Qt::DirectConnection);
        reader->start_reading();
    }
    worker.wait();
    const qint64 ns = clock.nsecsElapsed();
    reader.reset();
    return {ns, lengths};
}

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.size() % 2 == 1
               ? double(values[values.size() / 2])
               : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString ffprobe = ffprobe_beside(FFMPEG_PATH);
    if (FFMPEG_PATH.isEmpty() || ffprobe.isEmpty()) {
        std::printf("duration reading: ffmpeg and ffprobe not found, skipped\n");
        return 0;
    }
    QTemporaryDir dir;
    QList<EncodingJob> jobs;
    for (int n = 0; n < JOBS; ++n) {
        // Each input a file of its own, so that every probe reads one.
        const QString input = dir.filePath(QStringLiteral("source %1.mkv").arg(n));
        make_short_clip(input, CLIP_SECONDS);
        jobs << mp4_job(input, dir.filePath(QStringLiteral("out %1_encoded.mp4").arg(n)));
    }

    // In turns, so that a change in the machine's load falls on both alike.
    QList<qint64> with_reading;
    QList<qint64> without;
    int lengths = 0;
    run_batch(jobs, QString()); // warms the disk cache and FFmpeg's libraries
    for (int round = 0; round < ROUNDS; ++round) {
        without << run_batch(jobs, QString()).ns;
        const Run run = run_batch(jobs, ffprobe);
        with_reading << run.ns;
        lengths += run.lengths;
    }
    const double ratio = median(with_reading) / median(without);
    std::printf("duration reading: %d real conversions (%s s 160x120 to mp4), median of %d "
                "rounds\n",
                JOBS, qPrintable(CLIP_SECONDS), ROUNDS);
    std::printf("  lengths read beside the batch   %.3f s (%.1f of %d lengths read in it)\n",
                median(with_reading) / 1e9, double(lengths) / ROUNDS, JOBS);
    std::printf("  no lengths read                 %.3f s\n", median(without) / 1e9);
    std::printf("  ratio %.3f (target <= %.2f) %s\n", ratio, TARGET,
                ratio <= TARGET ? "met" : "MISSED");
    return 0;
}
