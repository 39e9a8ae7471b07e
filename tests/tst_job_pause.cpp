// A running job's pause on its own, with a child and a limit the test can look into: the child
// is stopped and its limit stands still while paused, and on resume the child runs again and
// the limit runs on with what it had left. The child here has no process group of its own, as
// when it is paused before it has made one, so only what is sent to its own id reaches it.

#include "encoding/job_pause.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

namespace {

// Far longer than the test: it never runs out on its own.
constexpr int LIMIT_MS = 10 * WAIT_MS;

} // namespace

class TestJobPause : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void the_limit_runs_on_with_what_it_had_left();

private:
    char child_state() const { return process_state(int(child->processId())).state; }

    std::unique_ptr<QProcess> child;
    // Precise, so that the time left is what it was when held, not moved by a coarse timer's
    // leeway.
    std::unique_ptr<QTimer> deadline;
};

void TestJobPause::init()
{
    child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FAKE_FFMPEG_SCRIPT"), QStringLiteral("hang"));
    child->setProcessEnvironment(environment);
    child->start(QStringLiteral(FAKE_FFMPEG), {});
    QVERIFY(child->waitForStarted(WAIT_MS));
    deadline = std::make_unique<QTimer>();
    deadline->setTimerType(Qt::PreciseTimer);
    deadline->setSingleShot(true);
}

void TestJobPause::cleanup()
{
    child->kill();
    QVERIFY(child->waitForFinished(WAIT_MS));
    child.reset();
    deadline.reset();
}

// Each time left is read after the one before it and the clock only moves on, so a limit that
// continues never shows more left than last time; one started anew shows nearly all of it.
void TestJobPause::the_limit_runs_on_with_what_it_had_left()
{
    deadline->start(LIMIT_MS);
    JobPause pause(*child, *deadline);
    QTRY_VERIFY_WITH_TIMEOUT(deadline->remainingTime() < LIMIT_MS - 200, WAIT_MS);
    const int before_pause = deadline->remainingTime();

    pause.follow(true);
    QVERIFY(!deadline->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(child_state(), 'T', WAIT_MS);
    // Said again, the pause must still know what the limit had left.
    pause.follow(true);
    QVERIFY(!deadline->isActive());

    pause.follow(false);
    QTRY_VERIFY_WITH_TIMEOUT(child_state() != 'T', WAIT_MS);
    QVERIFY(deadline->isActive());
    const int after_resume = deadline->remainingTime();
    QVERIFY2(
        after_resume <= before_pause,
        qPrintable(
            QStringLiteral("%1 ms left after, %2 before").arg(after_resume).arg(before_pause)));

    // Said again later, the resume must not give back the time that has run since.
    QTRY_VERIFY_WITH_TIMEOUT(deadline->remainingTime() < after_resume - 200, WAIT_MS);
    const int before_second_resume = deadline->remainingTime();
    pause.follow(false);
    QVERIFY(deadline->isActive());
    QVERIFY2(deadline->remainingTime() <= before_second_resume,
             qPrintable(QStringLiteral("%1 ms left after, %2 before")
                            .arg(deadline->remainingTime())
                            .arg(before_second_resume)));
    QCOMPARE_NE(child_state(), 'T');
}

QTEST_GUILESS_MAIN(TestJobPause)
#include "tst_job_pause.moc"
