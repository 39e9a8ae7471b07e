// How far a batch has got and how long it still takes: counted in files until every length is
// known, in media time from then on, never going back, and silent until there is a basis.

#include "batch/batch_estimate.h"

#include <QTest>

class TestBatchEstimate : public QObject
{
    Q_OBJECT

private slots:
    void estimate_data();
    void estimate();
};

void TestBatchEstimate::estimate_data()
{
    // Events, in order: "length INDEX SECONDS", "size INDEX BYTES", "lanes COUNT", "start CURRENT
    // AT", "share CURRENT FRACTION", "done CURRENT [AT]" (AT in seconds of the batch).
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qint64>("left");

    const qint64 none = -1;
    QTest::newRow("nothing yet") << 4 << QStringList{} << 60.0 << 0.0 << none;
    QTest::newRow("files: one of four done")
        << 4 << QStringList{"done 1"} << 30.0 << 0.25 << qint64(90);
    QTest::newRow("files: the running file's share counts")
        << 4 << QStringList{"done 1", "share 2 0.5"} << 30.0 << 0.375 << qint64(50);
    QTest::newRow("files: a stream's unknown share counts as nothing")
        << 4 << QStringList{"done 1", "share 2 -1"} << 30.0 << 0.25 << qint64(90);
    QTest::newRow("no estimate within the warm-up")
        << 4 << QStringList{"done 1"} << 4.9 << 0.25 << none;
    QTest::newRow("media: long and short files weigh by length")
        << 3 << QStringList{"length 0 10", "length 1 80", "length 2 10", "done 1"} << 10.0 << 0.1
        << qint64(90);
    QTest::newRow("media: a share of the long file")
        << 3 << QStringList{"length 0 10", "length 1 80", "length 2 10", "done 1", "share 2 0.5"}
        << 25.0 << 0.5 << qint64(25);
    QTest::newRow("one length unknown: files")
        << 3 << QStringList{"length 0 10", "length 1 -1", "length 2 10", "done 1"} << 10.0
        << 1.0 / 3 << qint64(20);
    // Until its length is read, a file weighs as much as the others do on average.
    QTest::newRow("lengths still being read: the average stands in")
        << 3 << QStringList{"length 0 10", "length 1 80", "done 1"} << 10.0 << 10.0 / 135
        << qint64(125);
    QTest::newRow("sizes stand in before any length")
        << 3 << QStringList{"size 0 1000000", "size 1 3000000", "done 1"} << 10.0 << 1.0 / 6
        << qint64(50);
    QTest::newRow("a length read weighs the sizes in seconds")
        << 3
        << QStringList{"size 0 1000000", "size 1 1000000", "size 2 2000000", "length 0 20",
                       "done 1"}
        << 10.0 << 0.25 << qint64(30);
    // One at a time, at the pace the lane kept while it ran: 25 media seconds in 8 s of running,
    // the 2 s between the files not counted, leave 35 for 11.2 s.
    QTest::newRow("one at a time: the pace of the running lane")
        << 3 << QStringList{"length 0 10", "length 1 30", "length 2 20", "start 1 0",
                            "done 1 4",    "start 2 6",   "share 2 0.5"}
        << 10.0 << 25.0 / 60 << qint64(12);
    // Two at once: the long file goes on alone once the short ones are done, at its lane's
    // pace (10 media seconds a second), not the whole batch's.
    QTest::newRow("several at once: a long file left sets the time")
        << 4
        << QStringList{"lanes 2",   "length 0 100", "length 1 10", "length 2 10", "length 3 10",
                       "start 1 0", "start 2 0",    "done 2 1",    "start 3 1",   "done 3 2",
                       "start 4 2", "done 4 3",     "share 1 0.5"}
        << 6.0 << 80.0 / 130 << qint64(6);
    QTest::newRow("several at once: short files left share the lanes")
        << 5
        << QStringList{"lanes 2",     "length 0 10", "length 1 10", "length 2 10", "length 3 10",
                       "length 4 10", "start 1 0",   "start 2 0",   "done 1 1",    "done 2 1"}
        << 5.0 << 0.4 << qint64(2);
    // The first file was long, so media time says less than files did: the figure holds.
    QTest::newRow("turning to media time never goes back")
        << 2 << QStringList{"done 1", "length 0 10", "length 1 90"} << 10.0 << 0.5 << qint64(10);
    QTest::newRow("a stale share after the file's end is ignored")
        << 4 << QStringList{"done 1", "share 1 0.5"} << 10.0 << 0.25 << qint64(30);
    // Several at once: each running file adds its share, whatever the order they end in.
    QTest::newRow("several running: files")
        << 4 << QStringList{"done 1", "share 2 0.5", "share 3 0.5", "share 4 0.5", "done 3"} << 10.0
        << 0.75 << qint64(4);
    QTest::newRow("several running: media time")
        << 4 << QStringList{"length 0 10", "length 1 30", "length 2 30", "length 3 30",
                            "done 1",      "share 2 0.5", "share 3 0.5"}
        << 20.0 << 0.4 << qint64(30);
    QTest::newRow("all done") << 2 << QStringList{"done 1", "done 2"} << 10.0 << 1.0 << qint64(0);
}

void TestBatchEstimate::estimate()
{
    QFETCH(int, files);
    QFETCH(QStringList, events);
    QFETCH(double, elapsed);
    QFETCH(double, fraction);
    QFETCH(qint64, left);

    BatchEstimate estimate(files);
    for (const QString& event : std::as_const(events)) {
        const QStringList word = event.split(u' ');
        if (word[0] == u"length")
            estimate.set_duration(word[1].toInt(), word[2].toDouble());
        else if (word[0] == u"size")
            estimate.set_size(word[1].toInt(), word[2].toLongLong());
        else if (word[0] == u"lanes")
            estimate.set_lanes(word[1].toInt());
        else if (word[0] == u"start")
            estimate.file_started(word[1].toInt(), word[2].toDouble());
        else if (word[0] == u"share")
            estimate.file_progress(word[1].toInt(), word[2].toDouble());
        else
            estimate.file_done(word[1].toInt(), word.value(2, QStringLiteral("-1")).toDouble());
    }
    QVERIFY2(qAbs(estimate.fraction() - fraction) < 1e-9,
             qPrintable(QString::number(estimate.fraction())));
    QCOMPARE(estimate.seconds_left(elapsed), left);
}

QTEST_APPLESS_MAIN(TestBatchEstimate)
#include "tst_batch_estimate.moc"
