// Which job of a batch starts next, in-process and without children: the order, the one rule
// for an output being written, the holds (the user's pause, a full disk, a slow receiver) and
// the cancel.

#include "encoding/job_queue.h"
#include "support/test_limits.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

class TestJobQueue : public QObject
{
    Q_OBJECT

private slots:
    void the_order_data();
    void the_order();
    void a_length_read_reorders_what_is_left();
    void one_output_is_never_written_twice_at_once();
    void nothing_starts_while_paused_or_held_data();
    void nothing_starts_while_paused_or_held();
    void a_full_disk_holds_only_while_something_is_left_data();
    void a_full_disk_holds_only_while_something_is_left();
    void a_resume_ends_only_the_holds_it_has_heard_of();
    void a_cancel_ends_a_waiting_take();

private:
    // Takes every job that may start now, in order.
    static QList<int> take_all(JobQueue& queue);
};

QList<int> TestJobQueue::take_all(JobQueue& queue)
{
    QList<int> taken;
    for (int n = queue.take_now(); n > 0; n = queue.take_now())
        taken << n;
    return taken;
}

void TestJobQueue::the_order_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("one at a time keeps the list's order")
        << 1 << QList<qint64>{10, 30, 20} << QList<int>{1, 2, 3};
    QTest::newRow("several at once, the largest first")
        << 4 << QList<qint64>{10, 30, 20, 30} << QList<int>{2, 4, 3, 1};
    QTest::newRow("sizes unknown keep the list's order")
        << 3 << QList<qint64>{0, 0, 0} << QList<int>{1, 2, 3};
}

void TestJobQueue::the_order()
{
    QFETCH(int, lanes);
    QFETCH(QList<qint64>, sizes);
    QFETCH(QList<int>, expected);
    const std::atomic_bool cancelled{false};
    JobQueue queue(int(sizes.size()), lanes, cancelled);
    queue.set_sizes(sizes);
    QList<int> taken;
    // One at a time the next comes only as the last ends.
    for (int n = queue.take_now(); n > 0; n = queue.take_now()) {
        taken << n;
        if (lanes == 1)
            queue.finish(n, false);
    }
    QCOMPARE(taken, expected);
    QCOMPARE(queue.take_now(), 0);
}

void TestJobQueue::a_length_read_reorders_what_is_left()
{
    const std::atomic_bool cancelled{false};
    JobQueue queue(4, 2, cancelled);
    // A long mix listed last, in a smaller file than the tracks before it.
    queue.set_sizes({1000000, 1000000, 1000000, 900000});
    QCOMPARE(queue.take_now(), 1);
    // Its length read, it goes next; the others' sizes weigh as seconds at the pace read.
    queue.set_length(3, 600);
    queue.set_length(0, 20);
    QCOMPARE(take_all(queue), (QList<int>{4, 2, 3}));
}

void TestJobQueue::one_output_is_never_written_twice_at_once()
{
    const std::atomic_bool cancelled{false};
    JobQueue queue(3, 3, cancelled);
    // The first two write one output (a file listed twice, or reached through a link).
    queue.set_same_output({0, 0, 2});
    QCOMPARE(take_all(queue), (QList<int>{1, 3}));
    queue.finish(3, false);
    QCOMPARE(queue.take_now(), -1);
    queue.finish(1, false);
    QCOMPARE(take_all(queue), (QList<int>{2}));
}

void TestJobQueue::nothing_starts_while_paused_or_held_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<QString>("hold");
    for (const int lanes : {1, 3}) {
        for (const char* hold : {"pause", "full disk", "receiver"})
            QTest::addRow("%d at once, %s", lanes, hold) << lanes << QString::fromLatin1(hold);
    }
}

// Whatever the next job would be, a skip or an instant failure included: no lane takes it.
void TestJobQueue::nothing_starts_while_paused_or_held()
{
    QFETCH(int, lanes);
    QFETCH(QString, hold);
    const std::atomic_bool cancelled{false};
    JobQueue queue(6, lanes, cancelled);
    queue.follow_receiver(hold == u"receiver" ? 1 : 0);
    QCOMPARE(queue.take_now(), 1);
    if (hold == u"pause")
        queue.pause();
    else if (hold == u"full disk")
        QVERIFY(queue.finish(1, true));
    else
        QVERIFY(!queue.finish(1, false));
    if (hold == u"receiver" && lanes > 1)
        QCOMPARE(take_all(queue).size(), lanes - 1); // one more for each further lane
    QCOMPARE(queue.take_now(), -1);
    QCOMPARE(queue.is_paused(), hold != u"receiver");

    if (hold == u"receiver")
        queue.handled(6);
    else
        queue.resume();
    QVERIFY(queue.take_now() > 0);
}

void TestJobQueue::a_full_disk_holds_only_while_something_is_left_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<int>("failed"); // the file that meets the full disk
    QTest::addColumn<bool>("held");
    // One at a time: files after it.
    QTest::newRow("one at a time, the first of two") << 1 << 1 << true;
    QTest::newRow("one at a time, the last") << 1 << 2 << false;
    // Two at once: the other still runs, and would only fill the disk again.
    QTest::newRow("two at once, the other running") << 2 << 1 << true;
    QTest::newRow("two at once, the last to end") << 2 << 2 << false;
}

void TestJobQueue::a_full_disk_holds_only_while_something_is_left()
{
    QFETCH(int, lanes);
    QFETCH(int, failed);
    QFETCH(bool, held);
    const std::atomic_bool cancelled{false};
    JobQueue queue(2, lanes, cancelled);
    QCOMPARE(queue.take_now(), 1);
    if (lanes > 1)
        QCOMPARE(queue.take_now(), 2);
    if (failed == 2) {
        QVERIFY(!queue.finish(1, false));
        if (lanes == 1)
            QCOMPARE(queue.take_now(), 2);
    }
    QCOMPARE(queue.finish(failed, true), held);
    QCOMPARE(queue.is_paused(), held);
}

void TestJobQueue::a_resume_ends_only_the_holds_it_has_heard_of()
{
    const std::atomic_bool cancelled{false};
    JobQueue queue(3, 1, cancelled);
    queue.pause();
    // The worker holds for a full disk before its receiver has heard of it...
    queue.resume();
    QCOMPARE(queue.take_now(), 1);
    queue.pause();
    QVERIFY(queue.finish(1, true));
    // ...so the receiver's resume, for its own pause, leaves that hold.
    queue.resume(0);
    QCOMPARE(queue.take_now(), -1);
    queue.resume(1);
    QCOMPARE(queue.take_now(), 2);
}

void TestJobQueue::a_cancel_ends_a_waiting_take()
{
    std::atomic_bool cancelled{false};
    JobQueue queue(2, 1, cancelled);
    queue.pause();
    std::atomic_int taken{-1};
    const std::unique_ptr<QThread> lane(QThread::create([&] { taken = queue.take(); }));
    lane->start();
    // Still in its take a while on: the paused queue keeps it waiting there, not returned at
    // once.
    QVERIFY(!lane->wait(200));
    QCOMPARE(taken.load(), -1);
    cancelled = true;
    queue.wake();
    QVERIFY(lane->wait(WAIT_MS));
    QCOMPARE(taken.load(), 0);
}

QTEST_APPLESS_MAIN(TestJobQueue)
#include "tst_job_queue.moc"
