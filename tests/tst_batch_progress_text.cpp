// The line that shows how far the whole batch has got: its wording, and that its time left is
// held steady like the file line's.

#include "batch/batch_progress_text.h"

#include <QTest>

// Each row is checked on a text object of its own, because the object remembers the time left that
// it last showed. That memory is what the "wavering" rows and the reset check are about.
class TestBatchProgressText : public QObject
{
    Q_OBJECT

private slots:
    void line_data();
    void line();
};

void TestBatchProgressText::line_data()
{
    QTest::addColumn<qint64>("shown_before"); // the estimate of a previous line, -1 for none
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("expected");

    const qint64 none = -1;
    QTest::newRow("no estimate yet")
        << none << 1 << 120 << 0.0 << qint64(3) << none
        << QStringLiteral("File 1 of 120 \u00b7 0% of the batch \u00b7 0:03 elapsed");
    // The percentage is cut, not rounded: 0.3799 shows as 37%. 725 s elapsed reads 12:05, and 1190
    // s left, which is 19 min 50 s, reads "about 20 min".
    QTest::newRow("with an estimate")
        << none << 2 << 120 << 0.3799 << qint64(725) << qint64(1190)
        << QStringLiteral("File 2 of 120 \u00b7 37% of the batch \u00b7 12:05 elapsed \u00b7 "
                          "about 20 min left");
    QTest::newRow("hours")
        << none << 40 << 300 << 0.1 << qint64(3725) << qint64(33600)
        << QStringLiteral("File 40 of 300 \u00b7 10% of the batch \u00b7 1:02:05 elapsed \u00b7 "
                          "about 9 h 20 min left");
    // 0.999 stays at 99%, and an estimate of 0 s is still worded as "about 10 s left".
    QTest::newRow("the last file's end is not yet all of it")
        << none << 3 << 3 << 0.999 << qint64(59) << qint64(0)
        << QStringLiteral("File 3 of 3 \u00b7 99% of the batch \u00b7 0:59 elapsed \u00b7 "
                          "about 10 s left");
    // 1160 is 30 s from the 1190 shown before, so the line keeps its 20 min.
    QTest::newRow("wavering within a minute keeps the shown one")
        << qint64(1190) << 2 << 120 << 0.38 << qint64(730) << qint64(1160)
        << QStringLiteral("File 2 of 120 \u00b7 38% of the batch \u00b7 12:10 elapsed \u00b7 "
                          "about 20 min left");
    // 1120 is 70 s from 1190, more than a minute, so the new estimate replaces the old one.
    QTest::newRow("a minute away shows the new one")
        << qint64(1190) << 2 << 120 << 0.38 << qint64(730) << qint64(1120)
        << QStringLiteral("File 2 of 120 \u00b7 38% of the batch \u00b7 12:10 elapsed \u00b7 "
                          "about 19 min left");
}

void TestBatchProgressText::line()
{
    QFETCH(qint64, shown_before);
    QFETCH(int, current);
    QFETCH(int, total);
    QFETCH(double, fraction);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, left);
    QFETCH(QString, expected);

    BatchProgressText text;
    // The returned line is ignored; the call only makes the object remember shown_before. Rows
    // with -1 skip it and start with nothing remembered.
    if (shown_before >= 0)
        text.line(current, total, fraction, elapsed, shown_before);
    QCOMPARE(text.line(current, total, fraction, elapsed, left), expected);

    // A new batch starts afresh.
    text.reset();
    // After the reset the object must answer like a newly made one. In the "wavering" row this
    // fails if the 1190 s were still remembered and changed the wording.
    QCOMPARE(text.line(current, total, fraction, elapsed, left),
             BatchProgressText().line(current, total, fraction, elapsed, left));
}

// The text is built from the numbers passed in, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestBatchProgressText)
#include "tst_batch_progress_text.moc"
