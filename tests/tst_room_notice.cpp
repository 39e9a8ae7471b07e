// What the window says when a full output disk paused the batch: the disk, the next file that
// will convert, and about how much room it needs.

#include "batch/room_notice.h"
#include "encoding/ffmpeg_path.h"
#include "support/files.h"
#include "support/jobs.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Checks the estimate of an output's size from its bit rate, then the notice shown for a full
// output disk, which gives such an estimate for the next file or falls back to the size of its
// input. The first test works on job values alone; the second writes small inputs and one older
// output to a temporary folder, because file sizes and existing outputs decide what the notice
// says.
class TestRoomNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void output_size_from_the_bit_rate_data();
    void output_size_from_the_bit_rate();
    void names_the_disk_and_the_next_file_to_convert_data();
    void names_the_disk_and_the_next_file_to_convert();
};

void TestRoomNotice::initTestCase()
{
    FFMPEG_PATH = QStringLiteral("/usr/bin/ffmpeg");
}

void TestRoomNotice::output_size_from_the_bit_rate_data()
{
    QTest::addColumn<EncodingJob>("job");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("expected"); // -1: none
    const EncodingJob mp3 = mp3_job(QStringLiteral("/m/a.flac"), QStringLiteral("/o/a.mp3"));
    // 192000 / 8 = 24000 bytes a second, times 20.
    QTest::newRow("mp3 at 192 kb/s") << mp3 << 20.0 << qint64(480000);
    QTest::newRow("length unknown") << mp3 << -1.0 << qint64(-1);
    EncodingJob wav = mp3;
    wav.format = QStringLiteral("wav");
    wav.bit_depth = QStringLiteral("24");
    // Uncompressed sound: seconds times sample rate times two channels times three bytes, 2646000
    // in all.
    QTest::newRow("wav at 24 bits, stereo") << wav << 10.0 << qint64(10 * 44100 * 2 * 3);
    EncodingJob flac = mp3;
    flac.format = flac.audio_codec = QStringLiteral("flac");
    QTest::newRow("flac has no rate") << flac << 20.0 << qint64(-1);
    EncodingJob mp4 = mp3;
    mp4.format = QStringLiteral("mp4");
    mp4.audio_codec = QStringLiteral("aac");
    mp4.audio_only = false;
    mp4.video_codec = QStringLiteral("libx264");
    mp4.video_bitrate = QStringLiteral("2000k");
    // The rates of both streams are added before the division: 2192000 / 8 * 8 = 2192000 bytes.
    QTest::newRow("video and sound") << mp4 << 8.0 << qint64((2000000 + 192000) / 8 * 8);
    EncodingJob copy = mp4;
    // The job still carries 2000k from the row above, which must be ignored: a copied stream keeps
    // the rate it has.
    copy.video_codec = QStringLiteral("copy");
    QTest::newRow("a copied video stream") << copy << 8.0 << qint64(-1);
}

void TestRoomNotice::output_size_from_the_bit_rate()
{
    QFETCH(EncodingJob, job);
    QFETCH(double, seconds);
    QFETCH(qint64, expected);
    // An estimate that cannot be made comes as an empty optional, which the tables write as -1.
    QCOMPARE(output_size_from_bit_rate(job, seconds).value_or(-1), expected);
}

void TestRoomNotice::names_the_disk_and_the_next_file_to_convert_data()
{
    QTest::addColumn<ExistingOutputs>("policy");
    QTest::addColumn<double>("next_seconds"); // the length of b.flac; 0: unknown
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("need");
    // "input" stands for the size of the next file's input, which the test fills in once that file
    // exists.
    QTest::newRow("overwrite, length unknown") << ExistingOutputs::Overwrite << 0.0 << "b.flac"
                                               << "input";
    // 60 * 192000 / 8 = 1440000 bytes, formatted with the default locale so that the text matches
    // on any machine.
    QTest::newRow("overwrite, length known") << ExistingOutputs::Overwrite << 60.0 << "b.flac"
                                             << QLocale().formattedDataSize(60 * 192000 / 8);
    // b's output is there already: skipped, so c is the next to convert.
    QTest::newRow("skip") << ExistingOutputs::Skip << 60.0 << "c.flac"
                          << "input";
}

void TestRoomNotice::names_the_disk_and_the_next_file_to_convert()
{
    QFETCH(ExistingOutputs, policy);
    QFETCH(double, next_seconds);
    QFETCH(QString, next);
    QFETCH(QString, need);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QList<EncodingJob> jobs;
    for (const char* name : {"a", "b", "c", "d"}) {
        const QString input = dir.filePath(QLatin1String(name) + QStringLiteral(".flac"));
        // The inputs are 3000, 4000, 5000 and 6000 bytes long, so the size in the text shows which
        // file it was taken from.
        QVERIFY(write_file(input, QByteArray(3000 + int(jobs.size()) * 1000, 'x')));
        jobs << mp3_job(input, out + u'/' + QLatin1String(name) + QStringLiteral("_encoded.mp3"));
    }
    // This one file separates the policies: with Skip, b is passed over for c; with Overwrite, b
    // is still next.
    QVERIFY(write_file(jobs[1].output_file, "older"));
    const QString input_size = QLocale().formattedDataSize(QFileInfo(dir.filePath(next)).size());
    if (need == u"input")
        need = input_size;

    // Only b is given a length, so a notice about c has to use the size of its input.
    const RoomNotice notice =
        room_notice(jobs, {true, false, false, false}, 0, policy, {-1, next_seconds, -1, -1});
    QCOMPARE(notice.title, QStringLiteral("Output Disk Full"));
    QVERIFY2(
        notice.text.contains(QStringLiteral("holds %1 is full").arg(QDir::toNativeSeparators(out))),
        qPrintable(notice.text));
    QVERIFY2(
        notice.text.contains(QStringLiteral("The next file, %1, needs about %2 ").arg(next, need)),
        qPrintable(notice.text));
    QCOMPARE(notice.text.count(QStringLiteral("needs about")), 1);
    // Only b has an older output to be replaced, so only then does the text speak of holding both.
    QCOMPARE(notice.text.contains(QStringLiteral("must hold both")), next == u"b.flac");
}

// No application object is made, so a test added here cannot count on an event loop.
QTEST_APPLESS_MAIN(TestRoomNotice)
#include "tst_room_notice.moc"
