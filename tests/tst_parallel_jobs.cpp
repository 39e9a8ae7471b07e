// Several files at once through the worker: one queue taken in list order as each file ends,
// never more children than asked, one output never written twice at once, and pause, resume,
// cancel and the program's death reaching every running child.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "files/existing_outputs.h"
#include "support/fake_ffmpeg.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Run as a helper, this program runs the batch of the scripts named in it, three at once, until
// it is killed.
const char* const HELPER_INPUTS_ENV = "TST_PARALLEL_JOBS_INPUTS";

// The job of an input beside it, as the window names its output.
EncodingJob job_of(const QString& input)
{
    const QFileInfo info(input);
    return mp3_job(input,
                   info.dir().filePath(info.completeBaseName() + QStringLiteral("_encoded.mp3")));
}

} // namespace

class TestParallelJobs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void each_next_file_starts_as_one_ends();
    void a_file_listed_twice_waits_for_its_first_pass_data();
    void a_file_listed_twice_waits_for_its_first_pass();
    void pause_resume_and_cancel_reach_every_child();
    void the_program_killed_leaves_no_child();

private:
    // A file the fake ffmpeg reads as its script: it notes its start, waits until the test lets
    // it go (a file named go-NAME), writes its output and notes its end.
    QString input(const QString& name);
    void let_go(const QString& name);
    QStringList notes() const;
    QList<qint64> pids() const;
    std::unique_ptr<EncodingThread> worker_for(const QStringList& names, int at_once);

    std::unique_ptr<QTemporaryDir> dir;
    QStringList log; // what reached the main thread, in order
};

void TestParallelJobs::init()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
    log.clear();
}

void TestParallelJobs::cleanup()
{
    WAIT_UNTIL(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

QString TestParallelJobs::input(const QString& name)
{
    return fake_ffmpeg_input(dir->path(), name + QStringLiteral(".fake"),
                             QStringLiteral("note %1 start %2\nwait-for %3\noutput\nnote %1 end %2")
                                 .arg(dir->filePath(QStringLiteral("notes")), name,
                                      dir->filePath(QStringLiteral("go-") + name)));
}

void TestParallelJobs::let_go(const QString& name)
{
    QFile go(dir->filePath(QStringLiteral("go-") + name));
    QVERIFY(go.open(QIODevice::WriteOnly));
}

QStringList TestParallelJobs::notes() const
{
    QFile file(dir->filePath(QStringLiteral("notes")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QList<qint64> TestParallelJobs::pids() const
{
    QFile file(dir->filePath(QStringLiteral("pids")));
    QList<qint64> found;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                found << line.toLongLong();
    }
    return found;
}

std::unique_ptr<EncodingThread> TestParallelJobs::worker_for(const QStringList& names, int at_once)
{
    QList<EncodingJob> jobs;
    for (const QString& name : names)
        jobs << job_of(input(name));
    auto worker = std::make_unique<EncodingThread>(jobs);
    worker->set_files_at_once(at_once);
    EncodingThread* const w = worker.get();
    connect(w, &EncodingThread::job_started, this,
            [this](int current, int total, const QString& name) {
                log << QStringLiteral("started %1/%2 %3").arg(current).arg(total).arg(name);
            });
    connect(w, &EncodingThread::job_complete, this,
            [this](const QString& output, bool ok, const QString& message, int completed) {
                log << QStringLiteral("complete %1 %2 %3 %4")
                           .arg(QFileInfo(output).fileName(), ok ? "ok" : "failed", message)
                           .arg(completed);
            });
    connect(w, &EncodingThread::all_complete, this, [this] { log << QStringLiteral("all"); });
    connect(w, &QThread::finished, this, [this] { log << QStringLiteral("finished"); });
    return worker;
}

void TestParallelJobs::each_next_file_starts_as_one_ends()
{
    const QStringList names{"a", "b", "c", "d", "e", "f"};
    const auto worker = worker_for(names, 3);
    worker->start();
    // The first three start together, in whatever order their children get going.
    const auto started = [this] {
        QStringList noted = notes();
        noted.sort();
        return noted;
    };
    WAIT_UNTIL(notes().size() >= 3);
    QCOMPARE(started(), (QStringList{"start a", "start b", "start c"}));
    WAIT_UNTIL(worker->running_children() == 3);

    // Each end frees one place, taken by the next file in list order while the others still
    // run, as one queue does, and a list cut into blocks of three would not. One ends at a
    // time, so that which file takes each freed place is certain.
    const QList<QPair<QString, QString>> turns{{"b", "d"}, {"a", "e"}, {"d", "f"}};
    for (const auto& [ending, next] : turns) {
        let_go(ending);
        WAIT_UNTIL(notes().contains(QStringLiteral("start ") + next));
        WAIT_UNTIL(worker->running_children() == 3);
        QCOMPARE(notes().filter(QStringLiteral("start ")).size(),
                 3 + turns.indexOf({ending, next}) + 1);
        QCOMPARE(notes().filter(QStringLiteral("end ")).size(), turns.indexOf({ending, next}) + 1);
    }

    for (const QString& name : names)
        let_go(name);
    WAIT_UNTIL(log.contains(QStringLiteral("finished")));

    const QStringList noted = notes();
    QCOMPARE(most_at_once(noted), 3);
    QStringList starts = noted.filter(QStringLiteral("start "));
    QCOMPARE(starts.mid(3), (QStringList{"start d", "start e", "start f"}));
    // Every file started and ended once, each end counted one more than the last, and the
    // batch ended after the last.
    QCOMPARE(log.filter(QStringLiteral("started ")).size(), names.size());
    const QStringList completes = log.filter(QStringLiteral("complete "));
    QCOMPARE(completes.size(), names.size());
    for (int k = 0; k < completes.size(); ++k) {
        QVERIFY2(completes[k].endsWith(QStringLiteral(" ok Success %1").arg(k + 1)),
                 qPrintable(completes[k]));
    }
    for (const QString& name : names) {
        const QString output = name + QStringLiteral("_encoded.mp3");
        QCOMPARE(log.filter(QStringLiteral("complete ") + output).size(), 1);
        const auto first = [this](const QString& start) {
            return std::ranges::find_if(
                       log, [&](const QString& line) { return line.startsWith(start); }) -
                   log.begin();
        };
        const auto started = std::ranges::find_if(log,
                                                  [&](const QString& line) {
                                                      return line.startsWith(u"started ") &&
                                                             line.endsWith(name + ".fake");
                                                  }) -
                             log.begin();
        QVERIFY(started < log.size());
        QVERIFY(started < first(QStringLiteral("complete ") + output));
        QVERIFY(QFile::exists(dir->filePath(output)));
    }
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"all", "finished"}));
}

void TestParallelJobs::a_file_listed_twice_waits_for_its_first_pass_data()
{
    QTest::addColumn<QString>("second_spelling"); // below the test's folder; empty: the same
    QTest::newRow("spelled the same") << QString();
    // Both outputs beside their inputs are one file, as the clash check sees them.
    QTest::newRow("through a linked folder") << QStringLiteral("linked/a.fake");
}

void TestParallelJobs::a_file_listed_twice_waits_for_its_first_pass()
{
    QFETCH(QString, second_spelling);
    QVERIFY(QFile::link(dir->path(), dir->filePath(QStringLiteral("linked"))));
    // Three at once would run all three; the second "a" has to wait for the first, and then
    // finds its output there.
    const QString a = input(QStringLiteral("a"));
    QList<EncodingJob> jobs{job_of(a),
                            job_of(second_spelling.isEmpty() ? a : dir->filePath(second_spelling)),
                            job_of(input(QStringLiteral("b")))};
    EncodingThread worker(jobs);
    worker.set_files_at_once(3);
    worker.set_existing_outputs(ExistingOutputs::Skip);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    WAIT_UNTIL(notes().size() >= 2);
    QCOMPARE(notes().filter(QStringLiteral("start a")).size(), 1);
    let_go(QStringLiteral("b"));
    WAIT_UNTIL(completed.size() == 1);
    let_go(QStringLiteral("a"));
    WAIT_UNTIL(finished.size() == 1);

    QCOMPARE(notes().filter(QStringLiteral("start a")).size(), 1);
    QCOMPARE(completed.size(), 3);
    QCOMPARE(completed.at(2).at(2).toString(),
             skip_message(ExistingOutputs::Skip, jobs[1].input_file, jobs[1].output_file));
}

void TestParallelJobs::pause_resume_and_cancel_reach_every_child()
{
    const auto worker = worker_for({"a", "b", "c", "d"}, 3);
    worker->start();
    WAIT_UNTIL(notes().size() >= 3);
    WAIT_UNTIL(pids().size() >= 3);
    QCOMPARE(pids().size(), 3);
    const QList<qint64> running = pids();
    const auto all_in = [&running](char state) {
        return std::ranges::all_of(running, [state](qint64 pid) {
            return process_state(static_cast<int>(pid)).state == state;
        });
    };

    worker->pause();
    WAIT_UNTIL(all_in('T'));
    worker->resume();
    WAIT_UNTIL(std::ranges::none_of(
        running, [](qint64 pid) { return process_state(int(pid)).state == 'T'; }));

    // Paused again, then cancelled: each stopped child dies of it, and no fourth starts.
    worker->pause();
    WAIT_UNTIL(all_in('T'));
    worker->cancel();
    WAIT_UNTIL(log.contains(QStringLiteral("finished")));
    QVERIFY(std::ranges::all_of(running, [](qint64 pid) { return process_ended(int(pid)); }));
    QCOMPARE(log.filter(QStringLiteral("started ")).size(), 3);
    const QStringList completes = log.filter(QStringLiteral("complete "));
    QCOMPARE(completes.size(), 3);
    for (const QString& line : completes)
        QVERIFY2(line.contains(QStringLiteral(" failed Cancelled by user ")), qPrintable(line));
    QCOMPARE(pids().size(), 3);
}

void TestParallelJobs::the_program_killed_leaves_no_child()
{
    QStringList inputs;
    for (const char* name : {"a", "b", "c", "d"})
        inputs << input(QString::fromLatin1(name));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(HELPER_INPUTS_ENV), inputs.join(u'\n'));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    WAIT_UNTIL(notes().size() >= 3);
    WAIT_UNTIL(pids().size() >= 3);
    QCOMPARE(pids().size(), 3);
    program.kill();
    QVERIFY(program.waitForFinished(WAIT_MS));
    for (const qint64 pid : pids())
        WAIT_UNTIL(process_ended(int(pid)));
    QCOMPARE(pids().size(), 3);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(HELPER_INPUTS_ENV)) {
        FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
        QList<EncodingJob> jobs;
        for (const QString& input : qEnvironmentVariable(HELPER_INPUTS_ENV).split(u'\n'))
            jobs << job_of(input);
        EncodingThread worker(jobs);
        worker.set_files_at_once(3);
        worker.start();
        return app.exec();
    }
    TestParallelJobs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_parallel_jobs.moc"
