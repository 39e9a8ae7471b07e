// The texts of the ReplayGain figures and which outputs hold them.

#include "encoding/replaygain_tags.h"

#include <QTest>

#include <cmath>

// Checks the functions that turn a measured loudness or peak into tag values, and those that say
// which formats hold the tags, against tables of expected results. Each test takes its rows from
// the _data method of the same name, which Qt Test calls first, and no state passes between them.
class TestReplayGainTags : public QObject
{
    Q_OBJECT

private slots:
    void gain_and_peak_texts_data();
    void gain_and_peak_texts();
    void r128_gains_data();
    void r128_gains();
    void formats_that_hold_them_data();
    void formats_that_hold_them();
};

void TestReplayGainTags::gain_and_peak_texts_data()
{
    QTest::addColumn<double>("loudness");
    QTest::addColumn<double>("peak");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("peak_text");
    // -18 + 11.48 = -6.52, and the peak is rounded to six decimals.
    QTest::newRow("louder than the reference") << -11.48 << 0.9885534 << "-6.52 dB"
                                               << "0.988553";
    // -18 + 30.004 = 12.004, rounded to two decimals.
    QTest::newRow("quieter") << -30.004 << 0.0316228 << "12.00 dB"
                             << "0.031623";
    QTest::newRow("at the reference") << -18.0 << 1.0 << "0.00 dB"
                                      << "1.000000";
    // An encoder's overshoot past full scale is said as it is.
    QTest::newRow("past full scale") << -5.126 << 1.0412 << "-12.87 dB"
                                     << "1.041200";
}

void TestReplayGainTags::gain_and_peak_texts()
{
    QFETCH(double, loudness);
    QFETCH(double, peak);
    QFETCH(QString, gain);
    QFETCH(QString, peak_text);
    QCOMPARE(gain_text(loudness), gain);
    // The fetched column hides the function of the same name, so the function needs the leading
    // colons.
    QCOMPARE(::peak_text(peak), peak_text);
}

void TestReplayGainTags::r128_gains_data()
{
    QTest::addColumn<double>("loudness");
    QTest::addColumn<int>("q78");
    QTest::newRow("at -23 LUFS") << -23.0 << 0;
    QTest::newRow("5 dB louder") << -18.0 << -1280;
    QTest::newRow("a fraction, rounded") << -30.0013 << 1792; // 7.0013 dB * 256 = 1792.3
    // Half of 1/256 is exact in binary, so this is a true tie: 0.5 must become 1, not 0.
    QTest::newRow("half a step rounds away") << -23.0 - 0.5 / 256 << 1;
    // (-23 + 200) * 256 = 45312, past the largest 16-bit value.
    QTest::newRow("held to 16 bits, up") << -200.0 << 32767;
    // (-23 - 150) * 256 = -44288, below the smallest.
    QTest::newRow("held to 16 bits, down") << 150.0 << -32768;
}

void TestReplayGainTags::r128_gains()
{
    QFETCH(double, loudness);
    QFETCH(int, q78);
    QCOMPARE(r128_gain(loudness), q78);
}

void TestReplayGainTags::formats_that_hold_them_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("held");
    for (const char* format : {"mp3", "flac", "ogg", "opus", "m4a", "mp4", "m4v", "wav", "aiff"})
        QTest::newRow(format) << QString::fromLatin1(format) << true;
    for (const char* format : {"mkv", "webm", "mov", "avi", "aac", "flv", "wmv", "mpeg", "3gp"})
        QTest::newRow(format) << QString::fromLatin1(format) << false;
}

void TestReplayGainTags::formats_that_hold_them()
{
    QFETCH(QString, format);
    QFETCH(bool, held);
    QCOMPARE(replaygain_held_by(format), held);
    // The note is checked only for formats that need it.
    if (!held)
        QCOMPARE(replaygain_not_held_note(format),
                 QStringLiteral("ReplayGain not written: %1 files cannot hold it").arg(format));
}

QTEST_GUILESS_MAIN(TestReplayGainTags)
#include "tst_replaygain_tags.moc"
