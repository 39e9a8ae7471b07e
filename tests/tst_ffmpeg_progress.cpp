// Reading FFmpeg's standard error for progress, from lines as FFmpeg 5.1 writes them, whole and
// split between reads at every byte; and the time-left estimate built on it.

#include "encoding/ffmpeg_progress.h"

#include <QList>
#include <QPointF>
#include <QTest>

namespace {

// Lines copied from FFmpeg 5.1.9 converting 20 s of 640x480 testsrc (mpeg4 in Matroska) to
// libx264; each stats line ends in a lone CR, as FFmpeg writes it to a pipe.
const QByteArray VIDEO_HEADER =
    "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers\n"
    "Input #0, matroska,webm, from 'caf\xc3\xa9 \xe2\x98\x95.mkv':\n"
    "  Metadata:\n"
    "    ENCODER         : Lavf59.27.100\n"
    "  Duration: 00:00:20.00, start: 0.000000, bitrate: 324 kb/s\n"
    "  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p(tv, progressive), 640x480 [SAR 1:1 "
    "DAR 4:3], 25 fps, 25 tbr, 1k tbn\n"
    "    Metadata:\n"
    "      DURATION        : 00:00:20.000000000\n"
    "Output #0, mp4, to 'out.mp4':\n"
    "    Metadata:\n"
    "      DURATION        : 00:00:20.000000000\n"
    "      encoder         : Lavc59.37.100 libx264\n";
const QByteArray STARTING =
    "frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A speed=   0x    \r";
const QByteArray MIDDLE = "frame=  216 fps= 67 q=28.0 size=       0kB time=00:00:06.64 "
                          "bitrate=   0.1kbits/s speed=2.05x    \r";
const QByteArray LAST = "frame=  500 fps= 73 q=-1.0 Lsize=     185kB time=00:00:19.88 "
                        "bitrate=  76.4kbits/s speed= 2.9x    \n";
// Past the end: the audio of a clip often runs a little longer than the header says.
const QByteArray PAST_END = "frame=   75 fps=0.0 q=-1.0 Lsize=      88kB time=00:00:20.41 "
                            "bitrate= 240.1kbits/s speed=12.1x    \n";
// Audio only: no frame count. From a sine wave written to WAV on a pipe, where the header has
// no length.
const QByteArray PIPE_HEADER = "Input #0, lavfi, from 'sine=duration=2':\n"
                               "  Duration: N/A, start: 0.000000, bitrate: 705 kb/s\n";
const QByteArray AUDIO =
    "size=     172kB time=00:00:02.00 bitrate= 705.9kbits/s speed=2.29e+03x    \r";
// A picture: frame and time, neither the size nor the bit rate known.
const QByteArray PICTURE = "  Duration: N/A, bitrate: N/A\n"
                           "frame=    1 fps=0.0 q=5.0 size=N/A time=00:00:00.04 bitrate=N/A "
                           "speed=84.4x    \r";
// Encoders with a delay report a time before zero at the start, and an unknown time as N/A.
const QByteArray NEGATIVE = "size=       0kB time=-00:00:00.02 bitrate=N/A speed=N/A    \r";
const QByteArray NOT_AVAILABLE = "size=       0kB time=N/A bitrate=N/A speed=N/A    \r";

struct Facts
{
    double duration;
    double position;
    qint64 frames;
    double fraction;
};

Facts facts_of(const FfmpegProgress& progress)
{
    return {progress.duration().value_or(-1), progress.position(), progress.frames(),
            progress.fraction()};
}

} // namespace

class TestFfmpegProgress : public QObject
{
    Q_OBJECT

private slots:
    void reads_real_output_data();
    void reads_real_output();
    void moves_only_on_news();
    void unended_output_keeps_memory_bounded();
    void time_left_data();
    void time_left();
};

void TestFfmpegProgress::reads_real_output_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("position");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<double>("fraction");

    QTest::newRow("header only") << VIDEO_HEADER << 20.0 << 0.0 << qint64(0) << 0.0;
    QTest::newRow("first stats line") << VIDEO_HEADER + STARTING << 20.0 << 0.0 << qint64(1) << 0.0;
    QTest::newRow("a third done") << VIDEO_HEADER + STARTING + MIDDLE << 20.0 << 6.64 << qint64(216)
                                  << 0.332;
    QTest::newRow("last line") << VIDEO_HEADER + STARTING + MIDDLE + LAST << 20.0 << 19.88
                               << qint64(500) << 0.99;
    QTest::newRow("past the end stops short of whole")
        << VIDEO_HEADER + MIDDLE + PAST_END << 20.0 << 20.41 << qint64(216) << 0.99;
    QTest::newRow("line ends CR LF") << QByteArray(VIDEO_HEADER).replace('\n', "\r\n") + MIDDLE
                                     << 20.0 << 6.64 << qint64(216) << 0.332;
    QTest::newRow("unknown duration") << PIPE_HEADER + AUDIO << -1.0 << 2.0 << qint64(0) << -1.0;
    QTest::newRow("picture") << PICTURE << -1.0 << 0.04 << qint64(1) << -1.0;
    QTest::newRow("no header") << MIDDLE << -1.0 << 6.64 << qint64(216) << -1.0;
    QTest::newRow("negative time counts as zero")
        << VIDEO_HEADER + NEGATIVE << 20.0 << 0.0 << qint64(0) << 0.0;
    QTest::newRow("N/A time keeps the last")
        << VIDEO_HEADER + MIDDLE + NOT_AVAILABLE << 20.0 << 6.64 << qint64(216) << 0.332;
    QTest::newRow("never goes back")
        << VIDEO_HEADER + MIDDLE + STARTING << 20.0 << 6.64 << qint64(216) << 0.332;
    // Only the input's own header counts, not a second input's or a later message's.
    QTest::newRow("first Duration only")
        << PIPE_HEADER + VIDEO_HEADER + MIDDLE << -1.0 << 6.64 << qint64(216) << -1.0;
    QTest::newRow("unended last line waits for its end")
        << VIDEO_HEADER + MIDDLE + LAST.chopped(1) << 20.0 << 6.64 << qint64(216) << 0.332;
    QTest::newRow("zero duration is unknown")
        << QByteArray("  Duration: 00:00:00.00, start: 0.000000, bitrate: N/A\n") + MIDDLE << -1.0
        << 6.64 << qint64(216) << -1.0;
    QTest::newRow("hours past 99") << QByteArray("  Duration: 120:00:00.00, start: 0.0\n") +
                                          "frame=9 time=60:00:00.00 bitrate=N/A\r"
                                   << 432000.0 << 216000.0 << qint64(9) << 0.5;
}

void TestFfmpegProgress::reads_real_output()
{
    QFETCH(QByteArray, output);
    QFETCH(double, duration);
    QFETCH(double, position);
    QFETCH(qint64, frames);
    QFETCH(double, fraction);

    const auto check = [&](const FfmpegProgress& progress, const QByteArray& how) {
        const Facts got = facts_of(progress);
        QVERIFY2(qFuzzyCompare(got.duration + 2, duration + 2), how);
        QVERIFY2(qFuzzyCompare(got.position + 1, position + 1), how);
        QVERIFY2(got.frames == frames, how);
        QVERIFY2(qFuzzyCompare(got.fraction + 2, fraction + 2), how);
    };

    {
        FfmpegProgress whole;
        whole.feed(output);
        check(whole, "read whole");
        if (QTest::currentTestFailed())
            return;
    }
    // Every split point, inside a line, between CR and LF, inside a multi-byte character.
    for (qsizetype at = 1; at < output.size(); ++at) {
        FfmpegProgress split;
        split.feed(QByteArrayView(output).first(at));
        split.feed(QByteArrayView(output).sliced(at));
        check(split, "split at byte " + QByteArray::number(at));
        if (QTest::currentTestFailed())
            return;
    }
    FfmpegProgress bytewise;
    for (const char byte : output)
        bytewise.feed(QByteArrayView(&byte, 1));
    check(bytewise, "one byte at a time");
}

// What moves is what restarts the time limit: a time or a frame count beyond the last, and
// nothing else.
void TestFfmpegProgress::moves_only_on_news()
{
    FfmpegProgress progress;
    QCOMPARE(progress.feed(VIDEO_HEADER), false);
    QCOMPARE(progress.feed(STARTING), true); // the frame count moved, the time did not
    QCOMPARE(progress.feed(STARTING), false);
    QCOMPARE(progress.feed(NEGATIVE), false);
    QCOMPARE(progress.feed(NOT_AVAILABLE), false);
    QCOMPARE(progress.feed("frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.04 "
                           "bitrate=N/A\r"),
             true); // the time moved, the frame count did not
    QCOMPARE(progress.feed(MIDDLE.first(30)), false);
    QCOMPARE(progress.feed(MIDDLE.sliced(30)), true);
    QCOMPARE(progress.feed(MIDDLE), false);
    QCOMPARE(progress.feed("[libx264 @ 0x55] frame I:1  time=00:09:00.00\n"), false);
    QCOMPARE(progress.feed(MIDDLE + LAST), true);
}

void TestFfmpegProgress::unended_output_keeps_memory_bounded()
{
    FfmpegProgress progress;
    progress.feed(VIDEO_HEADER);
    const QByteArray block(64 * 1024, 'x');
    for (int i = 0; i < 160; ++i) { // 10 MB without a line end
        progress.feed(block);
        QVERIFY(progress.buffered() <= FfmpegProgress::MAX_LINE);
    }
    // A stats line at the end of a line too long to keep is dropped with it, not read as news.
    QCOMPARE(progress.feed(MIDDLE), false);
    QCOMPARE(progress.position(), 0.0);
    // The next line is read as usual.
    QCOMPARE(progress.feed(MIDDLE), true);
    QCOMPARE(progress.frames(), qint64(216));
    // A stats line that begins a long unended stretch is dropped too.
    QCOMPARE(progress.feed(LAST.chopped(1) + QByteArray(FfmpegProgress::MAX_LINE, ' ') + '\r'),
             false);
    QCOMPARE(progress.frames(), qint64(216));
    QCOMPARE(progress.buffered(), 0);
}

void TestFfmpegProgress::time_left_data()
{
    QTest::addColumn<QList<QPointF>>("samples"); // (wall seconds, media seconds)
    QTest::addColumn<double>("now");
    QTest::addColumn<double>("media_left");
    QTest::addColumn<qint64>("lowest");
    QTest::addColumn<qint64>("highest");

    const auto steady = [](double pace, double until, double step = 0.5) {
        QList<QPointF> samples;
        for (double wall = step; wall <= until + 1e-9; wall += step)
            samples << QPointF(wall, wall * pace);
        return samples;
    };
    QTest::newRow("too early") << steady(2, 1.5) << 1.5 << 10.0 << qint64(-1) << qint64(-1);
    QTest::newRow("steady twice real time")
        << steady(2, 3) << 3.0 << 10.0 << qint64(5) << qint64(5);
    QTest::newRow("rounds up") << steady(2, 3) << 3.0 << 9.2 << qint64(5) << qint64(5);
    QTest::newRow("nothing left") << steady(2, 3) << 3.0 << 0.0 << qint64(0) << qint64(0);
    QTest::newRow("no pace yet") << steady(0, 3) << 3.0 << 10.0 << qint64(-1) << qint64(-1);
    // FFmpeg's last time often lies past the header's duration.
    QTest::newRow("past the end") << steady(2, 3) << 3.0 << -4.0 << qint64(0) << qint64(0);
    QTest::newRow("slow, but within a week")
        << steady(0.01, 3) << 3.0 << 6000.0 << qint64(599990) << qint64(600010);
    QTest::newRow("slower than a week")
        << steady(0.01, 3) << 3.0 << 7000.0 << qint64(-1) << qint64(-1);
    // Frames keep moving while the time stands still: the rate decays towards zero, and the
    // figure it gives would be far beyond any integer.
    QList<QPointF> stuck = steady(1, 10);
    for (double wall = 10.5; wall <= 410; wall += 0.5)
        stuck << QPointF(wall, 10);
    QTest::newRow("time stuck for 400 s") << stuck << 410.0 << 50.0 << qint64(-1) << qint64(-1);
    QTest::newRow("a flood of samples")
        << steady(2, 3, 0.001) << 3.0 << 10.0 << qint64(5) << qint64(5);
    // From twice to once real time: the estimate moves towards 10 s, but not all the way at once.
    QList<QPointF> slowing = steady(2, 4);
    slowing << QPointF(4.5, 8.5) << QPointF(5, 9);
    QTest::newRow("a slower second moves it a little")
        << slowing << 5.0 << 10.0 << qint64(6) << qint64(9);
}

void TestFfmpegProgress::time_left()
{
    QFETCH(QList<QPointF>, samples);
    QFETCH(double, now);
    QFETCH(double, media_left);
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);

    TimeLeftEstimate estimate;
    for (const QPointF& sample : samples)
        estimate.add(sample.x(), sample.y());
    const qint64 left = estimate.seconds_left(now, media_left);
    QVERIFY2(left >= lowest && left <= highest, QByteArray::number(left));
}

QTEST_APPLESS_MAIN(TestFfmpegProgress)
#include "tst_ffmpeg_progress.moc"
