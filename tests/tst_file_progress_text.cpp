// The line that shows how far the running file has got: its wording and rounding, and that a
// wavering estimate does not make it flicker.

#include "batch/file_progress_text.h"

#include <QTest>

// Runs a table of cases through FileProgressText, comparing each whole line of text with the
// expected one. A row may first feed the object an earlier estimate, because the text depends on
// the estimate already shown as well as on the new figures. Each case then resets the object and,
// where both estimates exist, compares it with a fresh one.
class TestFileProgressText : public QObject
{
    Q_OBJECT

private slots:
    void line_data();
    void line();
};

void TestFileProgressText::line_data()
{
    QTest::addColumn<qint64>("shown_before"); // the estimate of a previous line, -1 for none
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("expected");

    // Stands for no earlier line in the first column and for no estimate in the left column.
    const qint64 none = -1;
    QTest::newRow("length unknown")
        << none << -1.0 << qint64(72) << none << QStringLiteral("1:12 elapsed");
    QTest::newRow("no estimate yet") << none << 0.0 << qint64(1) << none
                                     << QStringLiteral("0% of this file \u00b7 0:01 elapsed");
    QTest::newRow("share rounds down, minutes to the nearest")
        << none << 0.4399 << qint64(72) << qint64(130)
        << QStringLiteral("43% of this file \u00b7 1:12 elapsed \u00b7 about 2 min left");
    // Zero seconds left still reads as 10 s, the smallest step.
    QTest::newRow("last hundredth")
        << none << 0.99 << qint64(600) << qint64(0)
        << QStringLiteral("99% of this file \u00b7 10:00 elapsed \u00b7 about 10 s left");
    QTest::newRow("seconds in tens, rounded up")
        << none << 0.9 << qint64(30) << qint64(41)
        << QStringLiteral("90% of this file \u00b7 0:30 elapsed \u00b7 about 50 s left");
    QTest::newRow("hours")
        << none << 0.1 << qint64(3725) << qint64(5400)
        << QStringLiteral("10% of this file \u00b7 1:02:05 elapsed \u00b7 about 1 h 30 min left");
    // 7190 s is nearest to 120 minutes, and the text then drops the zero minutes.
    QTest::newRow("whole hours")
        << none << 0.1 << qint64(3599) << qint64(7190)
        << QStringLiteral("10% of this file \u00b7 59:59 elapsed \u00b7 about 2 h left");
    // Against flicker: a new estimate shows only once it is a whole grain away from the shown one.
    QTest::newRow("wavering within a minute keeps the shown one")
        << qint64(150) << 0.5 << qint64(100) << qint64(121)
        << QStringLiteral("50% of this file \u00b7 1:40 elapsed \u00b7 about 3 min left");
    // 150 to 89 is 61 s, just over the grain of a minute.
    QTest::newRow("a minute away shows the new one")
        << qint64(150) << 0.5 << qint64(100) << qint64(89)
        << QStringLiteral("50% of this file \u00b7 1:40 elapsed \u00b7 about 1 min left");
    // 65 to 54 is only 11 s, but below a minute the grain is ten; 54 then rounds up to 60 s.
    QTest::newRow("under a minute the grain narrows")
        << qint64(65) << 0.9 << qint64(100) << qint64(54)
        << QStringLiteral("90% of this file \u00b7 1:40 elapsed \u00b7 about 60 s left");
    // 29 alone would read 30 s; only 6 s from 35, it leaves 40 s standing.
    QTest::newRow("wavering within ten seconds keeps the shown one")
        << qint64(35) << 0.9 << qint64(100) << qint64(29)
        << QStringLiteral("90% of this file \u00b7 1:40 elapsed \u00b7 about 40 s left");
}

void TestFileProgressText::line()
{
    QFETCH(qint64, shown_before);
    QFETCH(double, fraction);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, left);
    QFETCH(QString, expected);

    FileProgressText text;
    // Called only for what it leaves in the object, so the text is discarded.
    if (shown_before >= 0)
        text.line(fraction, elapsed, shown_before);
    QCOMPARE(text.line(fraction, elapsed, left), expected);

    // A new file starts afresh.
    text.reset();
    // Without the reset, 121 after 150 would still give 3 min, where a fresh object gives 2.
    if (left >= 0 && shown_before >= 0)
        QVERIFY(text.line(fraction, elapsed, left) ==
                FileProgressText().line(fraction, elapsed, left));
}

QTEST_APPLESS_MAIN(TestFileProgressText)
#include "tst_file_progress_text.moc"
