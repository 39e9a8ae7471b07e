// Many short batches, each cancelled at a random moment, to shake out races between cancel,
// the launch and the wait. Set QUILLMOTH_STRESS_SEED to replay a run.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_ffmpeg.h"
#include "support/jobs.h"
#include "support/test_limits.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/types.h>

namespace {

// With three jobs, only the middle one exits nonzero, so a batch can meet a failure with a job
// before it and a job after it.
constexpr int BATCHES = 200;
constexpr int JOBS_PER_BATCH = 3;

// The test casts random.bounded(5) to this type, so the values must stay 0 to 4 without gaps, and
// a new moment needs that bound raised.
enum class Moment { BeforeStart, WhileLaunching, WhileRunning, BetweenJobs, AfterLastJob };

// Events in the order they happened, from whichever thread.
class EventLog
{
public:
    void add(const QString& event)
    {
        const std::lock_guard lock(mutex);
        events << event;
    }
    QStringList taken()
    {
        const std::lock_guard lock(mutex);
        return events;
    }

private:
    // Guards events, since the test thread logs its own cancels while the worker thread logs the
    // rest. taken() returns a copy made under the lock.
    std::mutex mutex;
    QStringList events;
};

} // namespace

// Each batch runs on a new worker whose signals go into an EventLog. Once the worker has ended,
// check_order replays that log. After the last batch the recorded pids show whether a child
// outlived its job.
class TestCancelStress : public QObject
{
    Q_OBJECT

private slots:
    void random_cancels_keep_the_batch_sound();

private:
    void check_order(const QStringList& events, const QString& context);
};

// Walks the log as a small state machine. Jobs must start in the order 1, 2, 3 and never overlap,
// "all" must come exactly once with no job open, and "finished" must follow it. Running fewer jobs
// than the batch holds is accepted, because a cancel may cut it short. A failed check returns only
// from this method, so the caller has to ask whether the test failed.
void TestCancelStress::check_order(const QStringList& events, const QString& context)
{
    const QByteArray where = context.toUtf8();
    int next_job = 1;
    bool cancel_seen = false;
    bool completed_after_cancel = false;
    int started_after_cancel = 0;
    // Zero means that no job is open, which works because job numbers start at 1.
    int open_job = 0;
    bool open_job_after_cancel = false;
    int all = 0;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QStringList parts = events[i].split(u' ');
        const QString& kind = parts[0];
        if (kind == u"cancel") {
            cancel_seen = true;
        } else if (kind == u"started") {
            QVERIFY2(open_job == 0 && all == 0, where);
            QCOMPARE(parts[1].toInt(), next_job);
            // One start may follow the cancel, as it can already be under way, but none may follow
            // a completion that came after it. So "cancel, started 1, complete 1 Cancelled by
            // user, all, finished" passes, while a "started 2" after that completion fails.
            QVERIFY2(!completed_after_cancel, where);
            open_job = next_job++;
            open_job_after_cancel = cancel_seen;
            if (cancel_seen)
                QVERIFY2(++started_after_cancel <= 1, where);
        } else if (kind == u"complete") {
            QVERIFY2(open_job != 0, where);
            QCOMPARE(parts[1].toInt(), open_job);
            // A job that starts after the cancel is stopped, whatever its child would do.
            if (open_job_after_cancel)
                QCOMPARE(events[i].section(u' ', 2), QStringLiteral("Cancelled by user"));
            completed_after_cancel = completed_after_cancel || cancel_seen;
            open_job = 0;
        } else if (kind == u"all") {
            QVERIFY2(open_job == 0, where);
            ++all;
        } else if (kind == u"finished") {
            QVERIFY2(all == 1, where);
            // A cancel made from outside may still come after the end.
            for (qsizetype later = i + 1; later < events.size(); ++later)
                QCOMPARE(events[later], QStringLiteral("cancel"));
            return;
        }
    }
    QFAIL((where + " never finished").constData());
}

void TestCancelStress::random_cancels_keep_the_batch_sound()
{
    // Fixed, so that a failure in CI replays here; QUILLMOTH_STRESS_SEED explores others.
    const quint32 seed = qEnvironmentVariableIsSet("QUILLMOTH_STRESS_SEED")
                             ? qEnvironmentVariableIntValue("QUILLMOTH_STRESS_SEED")
                             : 20261215u;
    // A set variable that does not parse as an int gives seed 0, so the printed value is the one
    // to trust.
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    const QString pid_file = dir.filePath(QStringLiteral("pids"));
    // Set before any worker starts, so that the children can inherit it.
    qputenv("FAKE_FFMPEG_PIDS", pid_file.toLocal8Bit());

    QList<EncodingJob> jobs;
    for (int n = 1; n <= JOBS_PER_BATCH; ++n) {
        const QString input = dir.filePath(QStringLiteral("job%1.fake").arg(n));
        // Job 1 gets "sleep 3" and "exit 0", job 2 "sleep 4" and "exit 1", job 3 "sleep 5" and
        // "exit 0". The doubled backslash puts the two characters \r in the script, while \n ends
        // the script's line.
        write_fake_ffmpeg_script(
            input,
            QStringLiteral("stderr working\\r\nsleep %1\nexit %2").arg(2 + n).arg(n == 2 ? 1 : 0));
        jobs << mp3_job(input, input + QStringLiteral(".mp3"));
    }

    for (int batch = 0; batch < BATCHES; ++batch) {
        // All three values are drawn in every batch, even when the moment ignores some, so a seed
        // gives the same choices however the threads are timed.
        const auto moment = static_cast<Moment>(random.bounded(5));
        const int at_job = 1 + random.bounded(JOBS_PER_BATCH);
        const int delay_us = random.bounded(20000);
        const QString context = QStringLiteral("batch %1 moment %2 job %3 delay %4us")
                                    .arg(batch)
                                    .arg(int(moment))
                                    .arg(at_job)
                                    .arg(delay_us);

        // Declared before the worker so that it is destroyed after it, since the slots hold
        // references to it.
        EventLog log;
        EncodingThread worker(jobs);
        const auto cancel = [&] {
            // Logged only after the call returns, so a "cancel" in the log means the request was
            // already made. The worker may log events in between, and check_order then treats
            // those as coming before the cancel.
            worker.cancel();
            log.add(QStringLiteral("cancel"));
        };
        // Direct connections: the events are logged on the worker thread as they happen.
        connect(
            &worker, &EncodingThread::job_started, &worker,
            [&](int current, int, const QString&) {
                log.add(QStringLiteral("started %1").arg(current));
                if (moment == Moment::WhileLaunching && current == at_job)
                    cancel();
            },
            Qt::DirectConnection);
        connect(
            &worker, &EncodingThread::job_complete, &worker,
            [&](const QString&, bool, const QString& message, int completed) {
                log.add(QStringLiteral("complete %1 %2").arg(completed).arg(message));
                if (moment == Moment::BetweenJobs && completed == at_job)
                    cancel();
            },
            Qt::DirectConnection);
        connect(
            &worker, &EncodingThread::all_complete, &worker,
            [&] {
                log.add(QStringLiteral("all"));
                if (moment == Moment::AfterLastJob)
                    cancel();
            },
            Qt::DirectConnection);
        // QThread emits this from the ending thread, so the direct slot has run before wait()
        // returns and the log is complete when it is read.
        connect(
            &worker, &QThread::finished, &worker, [&] { log.add(QStringLiteral("finished")); },
            Qt::DirectConnection);

        if (moment == Moment::BeforeStart)
            cancel();
        worker.start();
        // The delay, 0 to 19999 microseconds, counts from start(), so the cancel can land before
        // the first job, in a job or after the end.
        if (moment == Moment::WhileRunning) {
            QThread::usleep(static_cast<unsigned long>(delay_us));
            cancel();
        }
        QVERIFY2(worker.wait(QDeadlineTimer(WAIT_MS)), qPrintable(context));
        check_order(log.taken(), context);
        if (QTest::currentTestFailed()) {
            qWarning() << context << log.taken();
            return;
        }
    }

    QFile pids(pid_file);
    QVERIFY(pids.open(QIODevice::ReadOnly));
    int children = 0;
    for (const QByteArray& line : pids.readAll().split('\n')) {
        // The newline that ends the last pid leaves an empty piece after it.
        if (line.isEmpty())
            continue;
        ++children;
        const auto pid = static_cast<pid_t>(line.toLongLong());
        // Signal 0 sends nothing and only looks the process up. ESRCH means that it is gone, while
        // a child that has exited but was never reaped would still be found and fail here.
        QVERIFY2(::kill(pid, 0) == -1 && errno == ESRCH, line.constData());
    }
    qInfo("%d children started, none left", children);
    qunsetenv("FAKE_FFMPEG_PIDS");
}

QTEST_GUILESS_MAIN(TestCancelStress)
#include "tst_cancel_stress.moc"
