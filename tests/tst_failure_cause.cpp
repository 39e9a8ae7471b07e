// The line that says why FFmpeg failed, picked from the error texts that the real FFmpeg 5.1
// wrote for failures a user meets (tests/ffmpeg_errors), whole and cut as the message's tail
// cuts them, and kept by the error tail when much more text follows it.

#include "encoding/error_tail.h"
#include "encoding/failure_cause.h"

#include <QFile>
#include <QTest>

class TestFailureCause : public QObject
{
    Q_OBJECT

private slots:
    void picks_the_cause_data();
    void picks_the_cause();
    void the_tail_keeps_a_cause_pushed_out_of_it();
    void finds_the_outputs_unfinished_writes_data();
    void finds_the_outputs_unfinished_writes();

private:
    static QByteArray error_text(const char* name);
};

QByteArray TestFailureCause::error_text(const char* name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("ffmpeg_errors/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no error text %s", name);
    return file.readAll();
}

void TestFailureCause::picks_the_cause_data()
{
    // `tail` keeps only the text's last characters, as the message does; 0 keeps it whole.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("tail");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("full_disk"); // whether the line chosen pauses the batch

    const QString opus = QStringLiteral("libopus: Specified sample rate 44100 is not supported");
    QTest::newRow("libopus at 44100") << error_text("opus_sample_rate.txt") << 0 << opus << false;
    QTest::newRow("libopus at 44100, the message's tail")
        << error_text("opus_sample_rate.txt") << 500 << opus << false;
    QTest::newRow("mp3 at 192000")
        << error_text("mp3_sample_rate.txt") << 0
        << QStringLiteral("libmp3lame: Specified sample rate 192000 is not supported") << false;
    QTest::newRow("missing input")
        << error_text("missing_input.txt") << 0
        << QStringLiteral("03 Gone.flac: No such file or directory") << false;
    // This tail begins inside the banner's library versions.
    QTest::newRow("missing input, the message's tail")
        << error_text("missing_input.txt") << 500
        << QStringLiteral("03 Gone.flac: No such file or directory") << false;
    QTest::newRow("full disk, the first of the lines with the same reason")
        << error_text("full_disk.txt") << 0
        << QStringLiteral("av_interleaved_write_frame(): No space left on device") << true;
    QTest::newRow("unknown encoder") << error_text("unknown_encoder.txt") << 0
                                     << QStringLiteral("Unknown encoder 'libfdk_aac'") << false;
    QTest::newRow("aac in ogg, not the wrap-ups after it")
        << error_text("aac_in_ogg.txt") << 0
        << QStringLiteral("ogg: Unsupported codec id in stream 0") << false;
    QTest::newRow("libvorbis in flac")
        << error_text("vorbis_in_flac.txt") << 0
        << QStringLiteral("flac: Invalid audio stream. Exactly one FLAC audio stream is required.")
        << false;
    QTest::newRow("odd width for libx264")
        << error_text("odd_width.txt") << 0
        << QStringLiteral("libx264: width not divisible by 2 (101x99)") << false;
    QTest::newRow("text posing as mp3, the last reason")
        << error_text("not_media.txt") << 0 << QStringLiteral("notes.mp3: Invalid argument")
        << false;
    QTest::newRow("output folder not writable")
        << error_text("permission_denied.txt") << 0
        << QStringLiteral("out/x.mp3: Permission denied") << false;
    // A disk that fills at the trailer is named only in the lines that carry the output's path,
    // which a deep music library makes long.
    for (const int length : {200, 900}) {
        const QByteArray front("Error writing trailer of ");
        const QByteArray back(": No space left on device");
        QByteArray path = "/media/music/";
        while (path.size() < length - front.size() - back.size() - 4)
            path += "Some Artist - Some Album (Deluxe Edition)/";
        path.truncate(length - front.size() - back.size() - 4);
        path += ".mp3";
        QByteArray text = error_text("full_disk.txt");
        QVERIFY(text.contains("av_interleaved_write_frame(): No space left on device\n"));
        text.replace("av_interleaved_write_frame(): No space left on device\n", "");
        text.replace("small/big_encoded.flac", path);
        const QString cause = QString::fromUtf8(front + path + back);
        QCOMPARE(cause.size(), length);
        QTest::addRow("full disk named only in lines of %d characters", length)
            << text << 0 << cause << true;
    }
    // Nothing but the banner's end and FFmpeg's wrap-up: nothing to name.
    QTest::newRow("banner only") << QByteArray(
                                        "nable-chromaprint --enable-frei0r --enable-libx264\n"
                                        "  libavutil      57. 28.100 / 57. 28.100\n"
                                        "  libpostproc    56.  6.100 / 56.  6.100\n"
                                        "Conversion failed!\n")
                                 << 0 << QString() << false;
    QTest::newRow("a killed FFmpeg's last words")
        << QByteArray("size=     256kB time=00:00:04.00 bitrate= 524.3kbits/s speed=2.0x\n"
                      "Exiting normally, received signal 15.\n")
        << 0 << QStringLiteral("Exiting normally, received signal 15.") << false;
}

void TestFailureCause::picks_the_cause()
{
    QFETCH(QByteArray, text);
    QFETCH(int, tail);
    QFETCH(QString, expected);
    QFETCH(bool, full_disk);

    ErrorTail error_tail;
    error_tail.append(text);
    QString held = error_tail.last_characters();
    if (tail == 0)
        held = QString::fromUtf8(text).replace(u'\r', u'\n');
    else
        QCOMPARE(held.size(), tail);
    QCOMPARE(failure_cause(held).line, expected);
    QCOMPARE(names_full_disk(failure_cause(held).line), full_disk);
    // What the worker reads: the cause kept from all the text, not only from the message's tail.
    if (tail == 0)
        QCOMPARE(error_tail.cause(), expected);
}

// Hours of stats lines and warnings after the cause leave only wrap-ups in the message's tail.
void TestFailureCause::the_tail_keeps_a_cause_pushed_out_of_it()
{
    QByteArray text = error_text("full_disk.txt");
    const qsizetype cut = text.indexOf("Error writing trailer");
    QVERIFY(cut > 0);
    QByteArray after = text.mid(cut);
    text.truncate(cut);
    for (int k = 0; k < 2000; ++k) {
        text += "size=    5120kB time=00:01:01.69 bitrate= 679.8kbits/s speed=48.5x    \r";
        if (k % 100 == 0)
            text += "[flac @ 0x55d0c0] Qavg: nan\n";
    }
    text += "Error initializing output stream 0:0 -- \nConversion failed!\n";

    // In reads of every size a pipe may hand over, the biggest larger than the tail keeps.
    for (const qsizetype piece : {qsizetype(1), qsizetype(4096), qsizetype(65536), text.size()}) {
        ErrorTail tail;
        for (qsizetype at = 0; at < text.size(); at += piece)
            tail.append(text.mid(at, piece));
        QVERIFY(!tail.last_characters().contains(QLatin1String("No space")));
        QCOMPARE(tail.cause(),
                 QStringLiteral("av_interleaved_write_frame(): No space left on device"));
    }
    // A cause in the text held wins over an earlier one.
    ErrorTail tail;
    tail.append(text);
    tail.append(after);
    QCOMPARE(tail.cause(),
             QStringLiteral("Error writing trailer of small/big_encoded.flac: No space left on "
                            "device"));
}

void TestFailureCause::finds_the_outputs_unfinished_writes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    const QByteArray stats =
        "size=     256kB time=00:00:20.01 bitrate= 104.8kbits/s speed= 197x    ";
    QTest::newRow("none said") << error_text("missing_input.txt").replace("No such file", "x")
                                 << QString();
    // FFmpeg 5.1 exits 0 after these.
    QTest::newRow("trailer, after the stats on its line")
        << stats + "Error writing trailer of d/.a.part-Ab12Cd.mp3: No space left on device\n" +
               stats + "\r\nError closing file d/.a.part-Ab12Cd.mp3: No space left on device\n"
        << QStringLiteral("Error writing trailer of d/.a.part-Ab12Cd.mp3: No space left on device");
    QTest::newRow("close only, without a last line end")
        << stats + "\rError closing file d/x.m4a: Input/output error"
        << QStringLiteral("Error closing file d/x.m4a: Input/output error");
    QTest::newRow("after hours of stats")
        << QByteArray(stats + '\r').repeated(3000) +
               "Error writing trailer of a.mkv: Disk quota "
               "exceeded\n" +
               QByteArray(stats + '\r').repeated(3000)
        << QStringLiteral("Error writing trailer of a.mkv: Disk quota exceeded");
}

// Read from everything FFmpeg wrote, however the pipe cuts it, not only from the tail kept.
void TestFailureCause::finds_the_outputs_unfinished_writes()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096), text.size()}) {
        ErrorTail tail;
        for (qsizetype at = 0; at < text.size(); at += piece)
            tail.append(text.mid(at, piece));
        QCOMPARE(tail.output_failure(), expected);
    }
}

QTEST_APPLESS_MAIN(TestFailureCause)
#include "tst_failure_cause.moc"
