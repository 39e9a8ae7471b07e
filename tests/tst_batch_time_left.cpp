// The batch's time left on a mixed batch, short tracks and one long mix listed last, several at
// once, through the fake FFmpeg's timed progress: sampled from a tenth of its run on, it stays
// near the real remainder, where the pace of the batch as a whole would say the long file ends
// with the short ones.

#include "batch/batch_run.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_batch_desktop.h"
#include "support/fake_ffmpeg.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

class TestBatchTimeLeft : public QObject
{
    Q_OBJECT

private slots:
    void a_long_file_among_short_ones();
};

void TestBatchTimeLeft::a_long_file_among_short_ones()
{
    constexpr int AT_ONCE = 4;
    if (QThread::idealThreadCount() < 2)
        QSKIP("several files at once need two processor threads");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    use_fake_ffmpeg_with_ffprobe(dir.path(), true);
    qputenv("FAKE_FFMPEG_PIDS", dir.filePath(QStringLiteral("pids")).toLocal8Bit());
    // Every file converts at 40 times its pace: a track of 20 s in half a second, the mix of
    // 600 s in 15 s.
    const auto script = [](int seconds, int lines) {
        return QStringLiteral("probe duration %1\nstderr   Duration: 00:%2:%3.00, start: "
                              "0.000000\\n\nstats %4 %5 %6\noutput")
            .arg(seconds)
            .arg(seconds / 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'))
            .arg(lines)
            .arg(seconds * 1000 / 40 / lines)
            .arg(seconds * 1000 / lines);
    };
    QList<EncodingJob> jobs;
    for (int k = 0; k < 12; ++k) {
        const QString input =
            fake_ffmpeg_input(dir.path(), QStringLiteral("t%1.mp3").arg(k), script(20, 10));
        jobs << mp3_job(input, dir.filePath(QStringLiteral("t%1_encoded.mp3").arg(k)));
    }
    jobs << mp3_job(fake_ffmpeg_input(dir.path(), QStringLiteral("mix.mp3"), script(600, 150)),
                    dir.filePath(QStringLiteral("mix_encoded.mp3")));

    FakeDesktop desktop;
    BatchRun::Pace pace;
    pace.duration_pace = {DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(0), false};
    BatchChoices choices;
    choices.files_at_once = AT_ONCE;
    BatchRun batch(
        jobs, choices, &desktop, [] { return true; }, pace);
    QElapsedTimer clock;
    struct Sample
    {
        qint64 at_ms;
        qint64 left_s;
    };
    QList<Sample> samples;
    connect(&batch, &BatchRun::batch_progress_changed, this, [&](double, qint64 left) {
        samples.append({clock.elapsed(), left});
    });
    bool finished = false;
    connect(&batch, &BatchRun::finished, this, [&] { finished = true; });
    clock.start();
    QVERIFY(batch.start());
    WAIT_UNTIL(finished);
    const qint64 end_ms = clock.elapsed();
    QCOMPARE(batch.outcome().converted, int(jobs.size()));

    int judged = 0;
    QStringList wrong;
    for (const Sample& sample : std::as_const(samples)) {
        // From a tenth of the run to nine tenths, where a whole second of rounding is not yet
        // a quarter of what is left.
        if (sample.left_s < 0 || sample.at_ms < end_ms / 10 || sample.at_ms > end_ms * 9 / 10)
            continue;
        ++judged;
        const double real = double(end_ms - sample.at_ms) / 1000;
        if (std::abs(double(sample.left_s) - real) > 0.25 * real + 1)
            wrong << QStringLiteral("at %1 ms: %2 s left, really %3 s")
                         .arg(sample.at_ms)
                         .arg(sample.left_s)
                         .arg(real, 0, 'f', 1);
    }
    QVERIFY2(judged > 10, qPrintable(QString::number(judged)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    qunsetenv("FAKE_FFMPEG_PIDS");
}

QTEST_GUILESS_MAIN(TestBatchTimeLeft)
#include "tst_batch_time_left.moc"
