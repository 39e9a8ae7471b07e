// A batch run and followed without a window: what it passes on of the worker, its batch line,
// its outcome counts, what the desktop hears, and that nothing it started outlives it.

#include "batch/batch_run.h"
#include "encoding/ffmpeg_path.h"
#include "support/batch_recorder.h"
#include "support/fake_batch_desktop.h"
#include "support/fake_ffmpeg.h"
#include "support/files.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// How long a test watches a paused batch for a probe that must not start. It cannot prove that
// none ever would, but on any machine a reader that went on starts one far sooner.
constexpr int HOLD_WATCH_MS = 500;

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passes_on_the_worker_in_order();
    void batch_line_counts_data();
    void batch_line_counts();
    void outcome_and_desktop_data();
    void outcome_and_desktop();
    void thread_that_cannot_start_tells_nothing();
    void length_reader_ends_with_the_batch();
    void quitting_ends_the_batch_quietly();
    void a_pause_holds_everything_still();
    void lengths_wait_while_paused();
    void a_full_disk_pauses_the_batch_data();
    void a_full_disk_pauses_the_batch();
    void a_long_run_of_skips_ends_with_a_slow_receiver();
    void a_cancel_before_the_hold_is_heard_shows_no_hold();
    void the_running_files_line_says_when_the_last_is_done();

private:
    QString input(const QString& name, const QString& script)
    {
        return fake_ffmpeg_input(dir->path(), name, script);
    }
    // An ffmpeg in a folder of its own, with an ffprobe beside it when asked.
    void use_ffmpeg_with_ffprobe(bool with_ffprobe);
    // A batch of the files, as the window makes one, that records everything it says.
    void make_batch(const QStringList& files, bool watched = true,
                    const BatchChoices& choices = {});
    // Starts the batch and waits for its end.
    void run_to_end();
    QStringList pids() const;

    std::unique_ptr<QTemporaryDir> dir;
    QString output_dir;  // where make_batch's outputs go; the test's folder when empty
    FakeDesktop desktop; // outlives the batch, as start-up's does
    BatchRun::Pace pace;
    std::unique_ptr<BatchRun> batch;
    BatchRecorder heard;
};

void TestBatchRun::init()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
    desktop = FakeDesktop();
    pace = BatchRun::Pace();
    // Lengths read at once and without pauses, so that a slow machine does not stretch the test.
    pace.duration_pace = {DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(0), false};
    heard.clear();
    output_dir.clear();
}

void TestBatchRun::cleanup()
{
    batch.reset();
    QVERIFY(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

void TestBatchRun::use_ffmpeg_with_ffprobe(bool with_ffprobe)
{
    use_fake_ffmpeg_with_ffprobe(dir->path(), with_ffprobe);
}

void TestBatchRun::make_batch(const QStringList& files, bool watched, const BatchChoices& choices)
{
    batch = std::make_unique<BatchRun>(
        mp3_jobs(files, output_dir.isEmpty() ? dir->path() : output_dir), choices, &desktop,
        [watched] { return watched; }, pace);
    heard.watch(*batch);
}

void TestBatchRun::run_to_end()
{
    QVERIFY(batch->start(heard.receiver));
    QTRY_VERIFY_WITH_TIMEOUT(heard.finished, WAIT_MS);
}

QStringList TestBatchRun::pids() const
{
    QFile file(dir->filePath(QStringLiteral("pids")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestBatchRun::passes_on_the_worker_in_order()
{
    make_batch({input("a.mp3", "output"), input("b.mp3", "stderr broken\\n\nexit 1")});
    run_to_end();
    // The worker's four notifications in their order, each after the batch has followed it:
    // the lines for a file change before the file is announced.
    const QStringList worker =
        heard.said.filter(QRegularExpression(QStringLiteral("^(?!batch|file)")));
    QCOMPARE(worker,
             QStringList(
                 {"started 1/2 a.mp3", "complete a_encoded.mp3 ok Success 1", "started 2/2 b.mp3",
                  "complete b_encoded.mp3 failed FFmpeg error: broken 2", "all", "finished"}));
    const qsizetype second = heard.said.indexOf(QStringLiteral("started 2/2 b.mp3"));
    QVERIFY2(heard.said.at(second - 1).startsWith(QStringLiteral("batch File 2 of 2")),
             qPrintable(heard.said.join(u'\n')));
    QVERIFY(!batch->is_running());
    QCOMPARE(batch->total(), 2);
    QCOMPARE(batch->jobs().at(1).input_file, dir->filePath(QStringLiteral("b.mp3")));
}

void TestBatchRun::batch_line_counts_data()
{
    QTest::addColumn<bool>("with_ffprobe");
    QTest::addColumn<QString>("second_probe");
    QTest::addColumn<int>("percent_at_second_file");

    // The first file is 45 s of the batch's 50 s: done, it is 90% of the media time and half
    // of the files.
    QTest::newRow("lengths known: media time") << true << "probe duration 5" << 90;
    QTest::newRow("no ffprobe: files") << false << "probe duration 5" << 50;
    // A length never known: its input's size stands in, at the pace of the lengths read.
    QTest::newRow("a stream of unknown length: its size") << true << "" << -1;
}

void TestBatchRun::batch_line_counts()
{
    QFETCH(bool, with_ffprobe);
    QFETCH(QString, second_probe);
    QFETCH(int, percent_at_second_file);
    use_ffmpeg_with_ffprobe(with_ffprobe);

    // The first file waits until the test has seen both lengths arrive (with ffprobe), so the
    // second file starts with them known.
    const QString go = dir->filePath(QStringLiteral("go"));
    make_batch({input("long.wav", "probe duration 45\nwait-for " + go +
                                      "\nstderr   Duration: 00:00:45.00, start: 0.000000\\n\n"
                                      "stats 3 20 15000\nexit 0"),
                input("short.wav", second_probe + "\nexit 0")});
    QVERIFY(batch->start(heard.receiver));
    auto* reader = batch->findChild<DurationReader*>();
    QCOMPARE(reader != nullptr, with_ffprobe);
    if (with_ffprobe) {
        QTRY_VERIFY_WITH_TIMEOUT(reader->isFinished(), WAIT_MS);
        QCoreApplication::processEvents(); // the lengths it sent before it finished
    }
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QTRY_VERIFY_WITH_TIMEOUT(heard.finished, WAIT_MS);

    // The line as each file is announced; a slow machine may be past the warm-up by the second.
    QStringList at_file_start;
    for (qsizetype i = 1; i < heard.said.size(); ++i) {
        if (heard.said.at(i).startsWith(QStringLiteral("started")))
            at_file_start << heard.said.at(i - 1);
    }
    const QString elapsed = QStringLiteral(" \u00b7 \\d+:\\d\\d elapsed( \u00b7 about .+ left)?$");
    QCOMPARE(at_file_start.size(), 2);
    QVERIFY2(QRegularExpression("^batch File 1 of 2 \u00b7 0% of the batch" + elapsed)
                 .match(at_file_start[0])
                 .hasMatch(),
             qPrintable(at_file_start[0]));
    if (percent_at_second_file < 0) {
        const double first = double(QFileInfo(batch->jobs().at(0).input_file).size());
        const double other = double(QFileInfo(batch->jobs().at(1).input_file).size());
        percent_at_second_file = int(100 * first / (first + other));
    }
    const QString second =
        QStringLiteral("^batch File 2 of 2 \u00b7 %1% of the batch").arg(percent_at_second_file);
    QVERIFY2(QRegularExpression(second + elapsed).match(at_file_start[1]).hasMatch(),
             qPrintable(at_file_start[1]));
    // The file's own line ran while the first file reported its progress, and both lines are
    // empty once the batch is over.
    QVERIFY2(!heard.said.filter(QRegularExpression(QStringLiteral("^file \\d+% of this file")))
                  .isEmpty(),
             qPrintable(heard.said.join(u'\n')));
    const qsizetype all = heard.said.indexOf(QStringLiteral("all"));
    QCOMPARE(heard.said.mid(all - 2, 2), QStringList({"file ", "batch "}));
    // Then the batch line sums the batch up, as the window keeps it.
    QCOMPARE(heard.said.indexOf(QStringLiteral("finished")), heard.said.size() - 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^batch 2 converted \u00b7 \\d+:\\d\\d$"))
                 .match(heard.said.at(heard.said.size() - 2))
                 .hasMatch(),
             qPrintable(heard.said.join(u'\n')));
}

void TestBatchRun::outcome_and_desktop_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<int>("cancel_at"); // cancelled once this file's FFmpeg runs
    QTest::addColumn<bool>("watched");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("summary"); // the batch line it leaves, as a pattern
    QTest::addColumn<bool>("clean");      // what "When done" asks is carried out

    const QString time = QStringLiteral(" \u00b7 \\d+:\\d\\d$");
    QTest::newRow("all converted, seen")
        << QStringList{"", ""} << 0 << true << "ended 2 0 whole quiet"
        << "^2 converted" + time << true;
    QTest::newRow("all converted, unseen")
        << QStringList{"", ""} << 0 << false << "ended 2 0 whole told"
        << "^2 converted" + time << true;
    QTest::newRow("one failed") << QStringList{"", "exit 1", ""} << 0 << true
                                << "ended 2 1 whole quiet"
                                << "^2 converted \u00b7 1 failed" + time << false;
    // The job the cancel stops is no failure of its own, and nothing after it counts.
    QTest::newRow("cancelled") << QStringList{"", "hang", ""} << 2 << false
                               << "ended 1 0 cancelled told"
                               << "^1 converted \u00b7 cancelled$" << false;
    // The first file failed, but the batch hears of it only after the cancel.
    QTest::newRow("a failure heard after the cancel")
        << QStringList{"exit 1", "hang", ""} << 2 << false << "ended 0 0 cancelled told"
        << "^0 converted \u00b7 cancelled$" << false;
}

void TestBatchRun::outcome_and_desktop()
{
    QFETCH(QStringList, scripts);
    QFETCH(int, cancel_at);
    QFETCH(bool, watched);
    QFETCH(QString, end);
    QFETCH(QString, summary);
    QFETCH(bool, clean);
    QStringList files;
    for (int i = 0; i < scripts.size(); ++i)
        files << input(QStringLiteral("f%1.mp3").arg(i + 1), scripts[i]);
    make_batch(files, watched);
    QVERIFY(batch->start(heard.receiver));
    QCOMPARE(desktop.calls.value(0), QStringLiteral("started %1").arg(scripts.size()));
    if (cancel_at > 0) {
        // Without a turn of the event loop, so that what the worker said about the files
        // before reaches the batch only after the cancel.
        QElapsedTimer waited;
        waited.start();
        while (pids().size() < cancel_at && waited.elapsed() < WAIT_MS)
            QThread::msleep(10);
        QVERIFY2(pids().size() == cancel_at, qPrintable(pids().join(u' ')));
        QVERIFY(batch->cancel());
    }
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS),
             "the batch did not finish");
    QVERIFY(!batch->cancel()); // nothing runs any more
    QCOMPARE(batch->action_due(WhenDone::Suspend), clean ? WhenDone::Suspend : WhenDone::Nothing);

    QCOMPARE(desktop.calls.constLast(), end);
    QCOMPARE(desktop.calls.filter(QStringLiteral("started")).size(), 1);
    QCOMPARE(desktop.calls.filter(QStringLiteral("ended")).size(), 1);
    const QStringList lines = heard.said.filter(QRegularExpression(QStringLiteral("^batch ")));
    QVERIFY(!lines.isEmpty());
    const QString left = lines.constLast().mid(QStringLiteral("batch ").size());
    QVERIFY2(QRegularExpression(summary).match(left).hasMatch(), qPrintable(left));
    // The taskbar's figure is the batch line's: it rises, and (the first and last calls being
    // the start and the end) only while the batch runs.
    double last = 0;
    const QStringList progress = desktop.calls.filter(QStringLiteral("progress"));
    QVERIFY(!progress.isEmpty());
    for (const QString& call : progress) {
        const double fraction = call.section(u' ', 1).toDouble();
        QVERIFY2(fraction >= last, qPrintable(desktop.calls.join(u'\n')));
        last = fraction;
    }
}

void TestBatchRun::thread_that_cannot_start_tells_nothing()
{
    // Qt refuses to start a thread whose stack size the system rejects, as it refuses one the
    // system cannot create: a warning, and a thread that neither runs nor finishes.
    pace.start_worker = [](QThread& worker) {
        worker.setStackSize(1);
        worker.start();
    };
    make_batch({input("a.mp3", "output")});
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^QThread::start: Thread stack")));
    QVERIFY(!batch->start());
    QCOMPARE(batch->worker(), nullptr);
    QVERIFY(!batch->is_running());
    QVERIFY(!batch->cancel());
    QVERIFY(desktop.calls.isEmpty());
    QVERIFY(batch->findChild<DurationReader*>() == nullptr);
    batch.reset();
    QVERIFY(desktop.calls.isEmpty());
    QVERIFY(heard.said.isEmpty());
    QVERIFY(pids().isEmpty());
}

void TestBatchRun::length_reader_ends_with_the_batch()
{
    // A probe that never answers outlives the conversion unless the batch's end stops it: by
    // the time the batch says it has finished, it is gone.
    use_ffmpeg_with_ffprobe(true);
    const QString go = dir->filePath(QStringLiteral("go"));
    const QString file = input("a.mp3", "probe hang\nwait-for " + go + "\noutput");
    make_batch({file});
    QVERIFY(batch->start(heard.receiver));
    // The probe runs (its pid is the second recorded, after the converting ffmpeg's)...
    QTRY_COMPARE_WITH_TIMEOUT(pids().size(), 2, WAIT_MS);
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QTRY_VERIFY_WITH_TIMEOUT(heard.finished, WAIT_MS);
    // ...and is gone as the batch says it has finished, not only when the batch goes.
    for (const QString& pid : pids())
        QVERIFY2(process_ended(pid.toInt()), qPrintable(pid));
    QVERIFY(batch->findChild<DurationReader*>() == nullptr);
}

void TestBatchRun::quitting_ends_the_batch_quietly()
{
    make_batch({input("a.mp3", "hang"), input("b.mp3", "output")}, false);
    QVERIFY(batch->start(heard.receiver));
    QTRY_COMPARE_WITH_TIMEOUT(pids().size(), 1, WAIT_MS);
    batch->stop_for_quit();
    QVERIFY(!batch->is_running());
    QVERIFY(process_ended(pids().constFirst().toInt()));
    // The desktop gives back what the batch took, and says nothing to a user who is leaving.
    QCOMPARE(desktop.calls.constLast(), QStringLiteral("ended 0 0 whole quiet"));
    batch.reset();
    QCOMPARE(desktop.calls.filter(QStringLiteral("ended")).size(), 1);
}

// While paused the FFmpeg group is stopped, the computer may sleep, and the clocks stand still:
// both lines read the same when the batch goes on as when it paused.
void TestBatchRun::a_pause_holds_everything_still()
{
    const QString go = dir->filePath(QStringLiteral("go"));
    make_batch({input("a.mp3", "stderr   Duration: 00:01:40.00, start: 0.000000\\n\n"
                               "stats 2 0 10000\nwait-for " +
                                   go + "\noutput"),
                input("b.mp3", "output")});
    QVERIFY(batch->start(heard.receiver));
    const auto last = [this](const QString& prefix) {
        const QStringList lines = heard.said.filter(QRegularExpression(u'^' + prefix));
        return lines.isEmpty() ? QString() : lines.constLast().mid(prefix.size());
    };
    // The file's last figure before it waits (the worker may hold news back a moment).
    QTRY_VERIFY_WITH_TIMEOUT(
        last(QStringLiteral("file ")).startsWith(QStringLiteral("20% of this file")), WAIT_MS);
    const int ffmpeg = pids().constFirst().toInt();

    batch->pause();
    QVERIFY(batch->is_paused());
    QVERIFY(desktop.calls.contains(QStringLiteral("paused")));
    QTRY_COMPARE_WITH_TIMEOUT(process_state(ffmpeg).state, 'T', WAIT_MS);
    const QString file_at_pause = last(QStringLiteral("file "));
    const QString batch_at_pause = last(QStringLiteral("batch "));
    QVERIFY2(batch_at_pause.startsWith(QStringLiteral("Paused \u00b7 File 1 of 2 \u00b7 ")),
             qPrintable(batch_at_pause));
    // FFmpeg stays stopped for as long as a clock that ran on would need to show another
    // second, watched all along.
    QVERIFY2(holds_for(1100, [ffmpeg] { return process_state(ffmpeg).state == 'T'; }),
             "FFmpeg went on while the batch was paused");

    batch->resume();
    QVERIFY(!batch->is_paused());
    QCOMPARE(desktop.calls.filter(QRegularExpression(QStringLiteral("^(paused|resumed)$"))),
             QStringList({"paused", "resumed"}));
    QCOMPARE(last(QStringLiteral("file ")), file_at_pause);
    QCOMPARE(last(QStringLiteral("batch ")),
             batch_at_pause.mid(QStringLiteral("Paused \u00b7 ").size()));
    QTRY_VERIFY_WITH_TIMEOUT(process_state(ffmpeg).state != 'T', WAIT_MS);
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QTRY_VERIFY_WITH_TIMEOUT(heard.finished, WAIT_MS);
    QCOMPARE(batch->outcome().converted, 2);
}

// The length reader starts no probe while the batch is paused (the running one may end), and
// goes on with the resume.
void TestBatchRun::lengths_wait_while_paused()
{
    use_ffmpeg_with_ffprobe(true);
    const QString probe_go = dir->filePath(QStringLiteral("probe-go"));
    const QString go = dir->filePath(QStringLiteral("go"));
    make_batch({input("a.mp3", "probe wait-for " + probe_go + "\nprobe duration 5\nwait-for " + go +
                                   "\noutput"),
                input("b.mp3", "probe duration 7\noutput")});
    QVERIFY(batch->start(heard.receiver));
    auto* reader = batch->findChild<DurationReader*>();
    QVERIFY(reader != nullptr);
    // Connected late: only the first file's probe may have started unheard.
    QList<int> probed;
    QList<QPair<int, double>> read;
    connect(reader, &DurationReader::probe_started, this, [&](int index) { probed << index; });
    connect(reader, &DurationReader::duration_read, this, [&](int index, double seconds) {
        read.append({index, seconds});
    });
    // The first file's FFmpeg and its probe.
    QVERIFY2(QTest::qWaitFor([this] { return pids().size() == 2; }, WAIT_MS),
             qPrintable(pids().join(u' ')));

    batch->pause();
    QVERIFY(QFile(probe_go).open(QIODevice::WriteOnly));
    QVERIFY2(QTest::qWaitFor([&] { return !read.isEmpty(); }, WAIT_MS),
             "the running probe did not end");
    QVERIFY2(holds_for(HOLD_WATCH_MS, [&] { return !probed.contains(1) && pids().size() == 2; }),
             "a probe started while the batch was paused");

    batch->resume();
    QVERIFY2(QTest::qWaitFor([&] { return read.size() == 2; }, WAIT_MS),
             "the lengths did not go on after the resume");
    QCOMPARE(probed.count(1), 1);
    QCOMPARE(read, (QList<QPair<int, double>>{{0, 5.0}, {1, 7.0}}));
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS),
             "the batch did not finish");
    QCOMPARE(batch->outcome().converted, 2);
}

void TestBatchRun::a_full_disk_pauses_the_batch_data()
{
    QTest::addColumn<int>("at_once");
    QTest::addColumn<bool>("older_output"); // the next file's output exists, to be overwritten
    QTest::newRow("one at once") << 1 << false;
    QTest::newRow("one at once, overwriting") << 1 << true;
    QTest::newRow("two at once, the other stopped while held") << 2 << false;
}

// The file that meets a full disk fails, naming it; the batch pauses before any further file
// starts, says how much room the next one needs, and goes on with the resume.
void TestBatchRun::a_full_disk_pauses_the_batch()
{
    QFETCH(int, at_once);
    QFETCH(bool, older_output);
    const QString ran = dir->filePath(QStringLiteral("ran"));
    const QString go = dir->filePath(QStringLiteral("go"));
    const auto runs = [&ran] {
        QFile file(ran);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    // With two at once the full one fails only once the file beside it runs, so that there is
    // one to stop.
    const QString beside_runs = dir->filePath(QStringLiteral("beside-runs"));
    const QString full = input(
        "full.mp3", (at_once > 1 ? "wait-for " + beside_runs + '\n' : QString()) + "note " + ran +
                        " full\nstderr [out#0/mp3 @ 0x55d0c0] Error writing "
                        "trailer: No space left on device\\nav_interleaved_"
                        "write_frame(): No space left on device\\nConversion "
                        "failed!\\n\nexit 1");
    const QString next = input("next.mp3", "note " + ran + " next\noutput");
    QStringList files{full};
    // With two at once a file runs beside the full one, and waits to be let go.
    const QString beside = input("beside.mp3", "note " + ran + " beside\nnote " + beside_runs +
                                                   " up\nwait-for " + go + "\noutput");
    if (at_once > 1)
        files << beside;
    files << next << input("last.mp3", "note " + ran + " last\noutput");
    if (older_output) {
        QFile old(dir->filePath(QStringLiteral("next_encoded.mp3")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write("an older conversion") > 0);
    }
    BatchChoices choices;
    choices.files_at_once = at_once;
    make_batch(files, true, choices);
    QList<int> room_for;
    QString notice;
    connect(batch.get(), &BatchRun::out_of_room, this,
            [&](int index, const QString&, const QString& text) {
                room_for << index;
                notice = text;
                heard.said << QStringLiteral("out of room");
            });
    QString cause_of_full;
    connect(batch.get(), &BatchRun::file_state_changed, this,
            [&](int index, FileState state, const QString&, const QString& cause) {
                if (index == 0 && state == FileState::Failed)
                    cause_of_full = cause;
            });
    QVERIFY(batch->start(heard.receiver));
    QVERIFY2(QTest::qWaitFor([&] { return !room_for.isEmpty() || heard.finished; }, WAIT_MS),
             "neither paused nor finished");
    QVERIFY2(room_for == QList<int>{0}, qPrintable(heard.said.join(u'\n')));
    QVERIFY(batch->is_paused());
    QVERIFY(desktop.calls.contains(QStringLiteral("paused")));
    QCOMPARE(cause_of_full, QStringLiteral("out#0/mp3: Error writing trailer: No space left on "
                                           "device"));
    QVERIFY2(notice.contains(QDir::toNativeSeparators(dir->path())), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("next.mp3, needs about ") +
                             QLocale().formattedDataSize(QFileInfo(next).size())),
             qPrintable(notice));
    QCOMPARE(notice.contains(QStringLiteral("must hold both")), older_output);
    QVERIFY2(notice.contains(QStringLiteral("Resume")), qPrintable(notice));
    if (at_once > 1) {
        // The file beside it stops with the batch rather than go on filling the disk.
        QVERIFY(runs().contains(QStringLiteral("beside")));
        const QList<qint64> other = processes_naming(beside);
        QCOMPARE(other.size(), 1);
        WAIT_UNTIL(process_state(other.first()).state == 'T');
        QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    }
    QVERIFY2(holds_for(HOLD_WATCH_MS, [&] { return !runs().contains(QStringLiteral("next")); }),
             "a file started while the disk was full");

    batch->resume();
    QVERIFY(!batch->is_paused());
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS), qPrintable(runs()));
    QCOMPARE(batch->outcome().failed, 1);
    QCOMPARE(batch->outcome().converted, int(files.size()) - 1);
    QCOMPARE(room_for, QList<int>{0});
}

// The worker runs only so far ahead of what its receiver has handled; a run of skipped files
// longer than that lead still ends, since every file the receiver takes in lets it go on. No
// child starts.
void TestBatchRun::a_long_run_of_skips_ends_with_a_slow_receiver()
{
    QStringList files;
    for (int k = 0; k < 40; ++k) {
        files << input(QStringLiteral("s%1.mp3").arg(k), QStringLiteral("output"));
        QVERIFY(write_file(dir->filePath(QStringLiteral("s%1_encoded.mp3").arg(k)), "there"));
    }
    BatchChoices choices;
    choices.existing_outputs = ExistingOutputs::Skip;
    make_batch(files, true, choices);
    const auto slow = [this](EncodingThread& worker) {
        heard.receiver(worker);
        connect(&worker, &EncodingThread::job_complete, this, [] { QThread::msleep(2); });
    };
    QVERIFY(batch->start(slow));
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS),
             qPrintable(QStringLiteral("%1 results")
                            .arg(heard.said.filter(QStringLiteral("complete ")).size())));
    QCOMPARE(batch->outcome().skipped, 40);
    QVERIFY(pids().isEmpty());
}

// A cancel that comes after a file met the full disk but before the batch has heard of the
// worker's hold ends the batch: nothing is paused, no disk is said to be full.
void TestBatchRun::a_cancel_before_the_hold_is_heard_shows_no_hold()
{
    const QString full = input("full.mp3", "stderr av_interleaved_write_frame(): No space left "
                                           "on device\\n\nexit 1");
    make_batch({full, input("next.mp3", "output")});
    bool out_of_room = false;
    connect(batch.get(), &BatchRun::out_of_room, this, [&] { out_of_room = true; });
    QVERIFY(batch->start([this](EncodingThread& worker) {
        heard.receiver(worker);
        // Heard after the batch's own handling of the result, and before its hold.
        connect(&worker, &EncodingThread::job_result, this, [this] { batch->cancel(); });
    }));
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS), "the batch did not end");
    QVERIFY(!out_of_room);
    QVERIFY(!batch->is_paused());
    QVERIFY(heard.said.filter(QStringLiteral("started 2/2")).isEmpty());
}

// With two at once the line under the status line speaks for both: the time left is the
// later of the two.
void TestBatchRun::the_running_files_line_says_when_the_last_is_done()
{
    const QString go = dir->filePath(QStringLiteral("go"));
    BatchChoices choices;
    choices.files_at_once = 2;
    make_batch({input("a.mp3", "wait-for " + go + "\noutput"),
                input("b.mp3", "wait-for " + go + "\noutput")},
               true, choices);
    QString line;
    connect(batch.get(), &BatchRun::file_line_changed, this,
            [&](const QString& text) { line = text; });
    QVERIFY(batch->start(heard.receiver));
    QVERIFY2(
        QTest::qWaitFor([this] { return heard.said.filter(QStringLiteral("started")).size() == 2; },
                        WAIT_MS),
        qPrintable(heard.said.join(u'\n')));
    // As the worker tells each running file's progress.
    EncodingThread* const worker = batch->worker();
    Q_EMIT worker->job_progress(1, 0.5, 10);
    Q_EMIT worker->job_progress(2, 0.2, 30);
    QCOMPARE(line, QStringLiteral("2 files at once \u00b7 about 30 s left"));
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS), "the batch did not end");
}

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batch_run.moc"
