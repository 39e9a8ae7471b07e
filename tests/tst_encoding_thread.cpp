#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/error_tail.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_ffmpeg.h"
#include "support/files.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

using namespace std::chrono_literals;

namespace {

const QString CANCELLED = QStringLiteral("Cancelled by user");
const QString TIMED_OUT = QStringLiteral("Encoding timed out (over 1 hour)");
const QString NOT_LAUNCHED = QStringLiteral("FFmpeg executable could not be launched.");
const QString SKIPPED_EXISTING = QStringLiteral("Skipped: the output already exists");
const QString SKIPPED_UP_TO_DATE = QStringLiteral("Skipped: the output is up to date");

// How long a test watches a held batch for a start that must not come. It cannot prove that
// none ever would, but on any machine a start that is not held comes far sooner.
constexpr int HOLD_WATCH_MS = 500;

// Error output that ends a run, and the part of it that the message keeps: its last 500
// characters once CR LF is read as one line end, which cut the line of b's.
const QByteArray ERROR_ENDING =
    QByteArray(300, 'a') + "\r\n" + QByteArray(481, 'b') + "\r\nConversion failed!\r\n";
const QString ERROR_ENDING_TAIL = QString(480, u'b') + QStringLiteral("\nConversion failed!\n");

// Run as a helper, this program holds a batch of one endless job, and runs it with this ffmpeg;
// it pauses the batch once the file named by the third exists.
const char* const HOLD_BATCH_ENV = "TST_ENCODING_THREAD_HOLD_BATCH";
const char* const HELPER_FFMPEG_ENV = "TST_ENCODING_THREAD_FFMPEG";
const char* const HELPER_PAUSE_ENV = "TST_ENCODING_THREAD_PAUSE_AFTER";

// A zombie whose parent died is gone as far as these tests care: it runs nothing.
bool process_exists(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

// The child's watchdog among the running members of its group, or 0.
int watchdog_in(const QList<int>& members)
{
    for (const int pid : members) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "ffmpeg watchdog")
            return pid;
    }
    return 0;
}

// Every running member of the group but the watchdog is stopped, and the watchdog is not.
bool all_stopped_but_the_watchdog(int group)
{
    const QList<int> members = running_in_group(group);
    const int watchdog = watchdog_in(members);
    if (watchdog == 0 || process_state(watchdog).state == 'T' || members.size() < 2)
        return false;
    return std::ranges::all_of(members, [watchdog](int pid) {
        return pid == watchdog || process_state(pid).state == 'T';
    });
}

bool none_stopped(int group)
{
    return std::ranges::none_of(running_in_group(group),
                                [](int pid) { return process_state(pid).state == 'T'; });
}

QString fate_name(JobFate fate)
{
    switch (fate) {
    case JobFate::Converted:
        return QStringLiteral("converted");
    case JobFate::Skipped:
        return QStringLiteral("skipped");
    case JobFate::Failed:
        return QStringLiteral("failed");
    case JobFate::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QStringLiteral("unknown");
}

// Sets a file's modification time to the nanosecond.
bool set_modified(const QString& path, qint64 ns_since_epoch)
{
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(ns_since_epoch / 1000000000),
                                static_cast<long>(ns_since_epoch % 1000000000)}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// One worker with spies on its signals and the order in which they reached the main thread,
// as the window would see them.
class Batch
{
public:
    explicit Batch(QList<EncodingJob> jobs,
                   std::chrono::milliseconds limit = EncodingThread::DEFAULT_TIME_LIMIT)
        : worker(std::make_unique<EncodingThread>(std::move(jobs), limit)),
          started(worker.get(), &EncodingThread::job_started),
          completed(worker.get(), &EncodingThread::job_complete),
          all(worker.get(), &EncodingThread::all_complete),
          finished(worker.get(), &QThread::finished),
          progress(worker.get(), &EncodingThread::job_progress)
    {
        QObject::connect(
            worker.get(), &EncodingThread::job_started, &receiver,
            [this](int current, int total, const QString& name) {
                log << QStringLiteral("started %1/%2 %3").arg(current).arg(total).arg(name);
            });
        QObject::connect(worker.get(), &EncodingThread::job_complete, &receiver,
                         [this](const QString& output, bool ok, const QString& message, int n) {
                             log << QStringLiteral("complete %1 %2 %3 %4")
                                        .arg(QFileInfo(output).fileName())
                                        .arg(ok ? "ok" : "failed")
                                        .arg(message)
                                        .arg(n);
                         });
        QObject::connect(worker.get(), &EncodingThread::job_progress, &receiver,
                         [this](int current, double fraction) {
                             log << QStringLiteral("progress %1").arg(current);
                             last_fraction = fraction;
                         });
        QObject::connect(worker.get(), &EncodingThread::all_complete, &receiver,
                         [this] { log << QStringLiteral("all complete"); });
        QObject::connect(worker.get(), &QThread::finished, &receiver,
                         [this] { log << QStringLiteral("finished"); });
    }

    bool run_to_end()
    {
        worker->start();
        return wait_for_end();
    }

    bool wait_for_end()
    {
        return QTest::qWaitFor([this] { return log.contains(QStringLiteral("finished")); },
                               WAIT_MS);
    }

    QString message(int index) const { return completed.at(index).at(2).toString(); }

    // Puts each job's fate into the log as well.
    void log_fates()
    {
        QObject::connect(
            worker.get(), &EncodingThread::job_result, &receiver,
            [this](int current, const JobResult& result) {
                log << QStringLiteral("fate %1 %2").arg(current).arg(fate_name(result.fate));
            });
    }

    QObject receiver;
    std::unique_ptr<EncodingThread> worker;
    QSignalSpy started;
    QSignalSpy completed;
    QSignalSpy all;
    QSignalSpy finished;
    QSignalSpy progress;
    QStringList log;
    double last_fraction = -1; // as the main thread last heard it
};

} // namespace

class TestEncodingThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void empty_batch();
    void second_of_three_fails();
    void error_tail_data();
    void error_tail();
    void pieces_read_apart_decode_as_one();
    void huge_error_output_keeps_the_right_tail();
    void endless_error_text_is_held_in_bounded_memory();
    void killed_from_outside_reports_its_error_text();
    void missing_executable_fails_every_job();
    void non_executable_gives_the_system_description();
    void time_limit_kills_and_goes_on();
    void closed_pipes_do_not_end_the_wait();
    void standard_input_is_the_null_device();
    void progress_rises_and_ends_before_the_result();
    void a_flood_of_stats_lines_gives_few_notifications();
    void a_burst_then_silence_still_shows_the_last_figure();
    void time_limit_counts_from_the_last_progress_data();
    void time_limit_counts_from_the_last_progress();

    void cancel_before_the_first_job();
    void cancel_while_launching_stops_the_child();
    void cancel_while_waiting_data();
    void cancel_while_waiting();
    void cancel_after_the_last_result_changes_nothing();
    void destroying_a_running_worker_stops_its_child();
    void an_encoder_left_running_ends_with_its_job();
    void killing_the_program_ends_all_it_started_data();
    void killing_the_program_ends_all_it_started();

    void what_a_job_leaves_under_its_output_name_data();
    void what_a_job_leaves_under_its_output_name();
    void a_cancel_after_a_successful_exit_keeps_the_output();
    void a_cancelled_second_pass_keeps_the_first_pass_output();

    void existing_outputs_data();
    void existing_outputs();
    void an_input_whose_age_cannot_be_read_is_converted_data();
    void an_input_whose_age_cannot_be_read_is_converted();
    void each_job_tells_its_fate_before_its_result();
    void inputs_that_would_block_or_fail_late_fail_at_once();

    void pausing_stops_the_child_and_all_it_started_data();
    void pausing_stops_the_child_and_all_it_started();
    void ending_a_paused_batch_ends_its_stopped_child_data();
    void ending_a_paused_batch_ends_its_stopped_child();
    void a_pause_while_the_child_launches_stops_it();
    void a_pause_longer_than_the_limit_does_not_time_the_file_out();
    void a_pause_holds_the_next_file_data();
    void a_pause_holds_the_next_file();
    void a_resume_before_a_full_disk_is_heard_leaves_its_hold();

private:
    EncodingJob job(const QString& name, const QString& directives);
    QList<qint64> pids() const;
    bool wait_for_pids(int count) const;

    std::unique_ptr<QTemporaryDir> dir;
};

void TestEncodingThread::initTestCase()
{
    QVERIFY(QFileInfo(QStringLiteral(FAKE_FFMPEG)).isExecutable());
}

void TestEncodingThread::init()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
}

void TestEncodingThread::cleanup()
{
    // Whatever a test did, none of its children may be left running.
    for (const qint64 pid : pids())
        QTRY_VERIFY_WITH_TIMEOUT(!process_exists(pid), WAIT_MS);
    qunsetenv("FAKE_FFMPEG_PIDS");
    qunsetenv("FAKE_FFMPEG_SCRIPT");
    dir.reset();
}

// A job whose input file is a script for the fake ffmpeg.
EncodingJob TestEncodingThread::job(const QString& name, const QString& directives)
{
    return mp3_job(write_fake_ffmpeg_script(dir->filePath(name), directives),
                   dir->filePath(name.section(u'.', 0, 0) + QStringLiteral("_encoded.mp3")));
}

QList<qint64> TestEncodingThread::pids() const
{
    QList<qint64> result;
    QFile file(dir->filePath(QStringLiteral("pids")));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            result << line.toLongLong();
    }
    return result;
}

bool TestEncodingThread::wait_for_pids(int count) const
{
    return QTest::qWaitFor([&] { return pids().size() >= count; }, WAIT_MS);
}

void TestEncodingThread::empty_batch()
{
    Batch batch({});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{"all complete", "finished"}));
    QCOMPARE(batch.started.size(), 0);
    QCOMPARE(batch.completed.size(), 0);
}

void TestEncodingThread::second_of_three_fails()
{
    Batch batch({job("a.fake", "stderr working\\r\nexit 0"),
                 job("b.fake", "stderr Invalid data found\\r\\n\nexit 1"),
                 job("c.fake", "output")});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/3 a.fake",
                            "complete a_encoded.mp3 ok Success 1",
                            "started 2/3 b.fake",
                            "complete b_encoded.mp3 failed FFmpeg error: Invalid data found\n 2",
                            "started 3/3 c.fake",
                            "complete c_encoded.mp3 ok Success 3",
                            "all complete",
                            "finished",
                        }));
    // The full path goes out, not just the name.
    QCOMPARE(batch.completed.at(0).at(0).toString(), dir->filePath("a_encoded.mp3"));
    QVERIFY(QFile::exists(dir->filePath("c_encoded.mp3")));
}

void TestEncodingThread::error_tail_data()
{
    QTest::addColumn<QByteArray>("error_output");
    QTest::addColumn<QString>("expected");

    const QString over = QString(450, u'a') + u'\n' + QString(100, u'b');
    QTest::newRow("short") << QByteArray("No such file\n") << QStringLiteral("No such file\n");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Unknown error");
    QTest::newRow("exactly 500") << QByteArray(500, 'x') << QString(500, u'x');
    QTest::newRow("over 500 starts mid-line")
        << over.toUtf8() << (QString(399, u'a') + u'\n' + QString(100, u'b'));
    QTest::newRow("progress lines with lone CR") << QByteArray("frame=1\rframe=2\r\nfailed\r")
                                                 << QStringLiteral("frame=1\nframe=2\nfailed\n");
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringLiteral("a\n\nb");
    QTest::newRow("invalid UTF-8 inside")
        << QByteArray("bad \xff\xfe bytes") << QStringLiteral("bad \uFFFD\uFFFD bytes");
    // 501 two-byte characters: the cut falls between whole characters, never inside one.
    QTest::newRow("two-byte characters at the boundary")
        << QString(501, QChar(0xE9)).toUtf8() << QString(500, QChar(0xE9));
    // 'b', 250 pairs, 'c' is 502 units: the last 500 would start with a low surrogate.
    const QString face = QStringLiteral("\U0001F600");
    QTest::newRow("surrogate pair cut at the boundary")
        << (u'b' + face.repeated(250) + u'c').toUtf8() << (face.repeated(249) + u'c');
    QTest::newRow("surrogate pair whole at the boundary")
        << (u'b' + face.repeated(250)).toUtf8() << face.repeated(250);
    // Long enough (400 kB) to be read in many pieces, so CR LF pairs and characters are split
    // between reads somewhere. Each line ends in CR and then CR LF (two line ends) or LF (one);
    // the last 500 characters are its last 30 lines.
    const auto line = [](int i) { return QStringLiteral("frame=%1 \u00e9\U0001F600").arg(i); };
    QByteArray mixed;
    for (int i = 0; i < 20000; ++i)
        mixed += (line(i) + u'\r').toUtf8() + (i % 3 ? "\r\n" : "\n");
    QString last_lines;
    for (int i = 19970; i < 20000; ++i)
        last_lines += line(i) + (i % 3 ? QStringLiteral("\n\n") : QStringLiteral("\n"));
    QTest::newRow("long mixed text") << mixed << last_lines;
}

void TestEncodingThread::error_tail()
{
    QFETCH(QByteArray, error_output);
    QFETCH(QString, expected);
    const QString bytes_file = dir->filePath("stderr.bin");
    QFile file(bytes_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(error_output);
    file.close();

    Batch batch({job("tail.fake", "stderr-file " + bytes_file + "\nexit 1")});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.completed.size(), 1);
    QCOMPARE(batch.completed.at(0).at(1).toBool(), false);
    QCOMPARE(batch.message(0), "FFmpeg error: " + expected);
}

// A CR LF pair and a two-byte character split between two reads, at every place, and read a
// byte at a time, decode as in one piece.
void TestEncodingThread::pieces_read_apart_decode_as_one()
{
    const QByteArray output = "line one\r\nline two \xC3\xA9\r\n";
    const QString whole = QStringLiteral("line one\nline two \u00e9\n");
    for (qsizetype split = 0; split <= output.size(); ++split) {
        ErrorTail tail;
        tail.append(output.left(split));
        tail.append(output.mid(split));
        QVERIFY2(tail.last_characters() == whole, qPrintable(QString::number(split)));
    }
    ErrorTail tail;
    for (const char byte : output)
        tail.append(QByteArray(1, byte));
    QCOMPARE(tail.last_characters(), whole);
}

void TestEncodingThread::huge_error_output_keeps_the_right_tail()
{
    const QString last_file = dir->filePath("last.bin");
    QVERIFY(write_file(last_file, ERROR_ENDING));

    Batch batch({job("big.fake", "stderr-fill 210000000\nstderr-file " + last_file + "\nexit 1")});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.message(0), "FFmpeg error: " + ERROR_ENDING_TAIL);
}

// However much a child writes, only the text a message can use is held: 200 MB in pieces as
// a pipe hands them over.
void TestEncodingThread::endless_error_text_is_held_in_bounded_memory()
{
    QByteArray piece;
    while (piece.size() < 65536)
        piece +=
            "frame=  120 fps= 60 q=28.0 size=     256kB time=00:00:04.00 speed=2.0x \xc3\xa9\r";
    ErrorTail tail;
    qsizetype most = 0;
    for (qint64 written = 0; written < 200000000; written += piece.size()) {
        tail.append(piece);
        most = std::max(most, tail.held());
    }
    QVERIFY2(most <= ErrorTail::MAX_HELD, qPrintable(QString::number(most)));
    tail.append(ERROR_ENDING);
    QCOMPARE(tail.last_characters(), ERROR_ENDING_TAIL);
}

void TestEncodingThread::killed_from_outside_reports_its_error_text()
{
    // The marker file tells that the error text has been written before the kill.
    const QString marker = dir->filePath("marker");
    Batch batch({job("a.fake", "stderr half done\\n\nstdin-report " + marker + "\nhang"),
                 job("b.fake", "exit 0")});
    batch.worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), WAIT_MS);
    QVERIFY(wait_for_pids(1));
    QCOMPARE(::kill(static_cast<pid_t>(pids().first()), SIGKILL), 0);
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.log.mid(0, 4),
             (QStringList{"started 1/2 a.fake",
                          "complete a_encoded.mp3 failed FFmpeg error: "
                          "half done\n 1",
                          "started 2/2 b.fake", "complete b_encoded.mp3 ok Success 2"}));
}

void TestEncodingThread::missing_executable_fails_every_job()
{
    FFMPEG_PATH = dir->filePath("removed/ffmpeg");
    Batch batch({job("a.fake", "exit 0"), job("b.fake", "exit 0")});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/2 a.fake",
                            "complete a_encoded.mp3 failed " + NOT_LAUNCHED + " 1",
                            "started 2/2 b.fake",
                            "complete b_encoded.mp3 failed " + NOT_LAUNCHED + " 2",
                            "all complete",
                            "finished",
                        }));
}

void TestEncodingThread::non_executable_gives_the_system_description()
{
    FFMPEG_PATH = dir->filePath("ffmpeg");
    QVERIFY(QFile::copy(QStringLiteral(FAKE_FFMPEG), FFMPEG_PATH));
    QVERIFY(QFile::setPermissions(FFMPEG_PATH, QFile::ReadOwner | QFile::WriteOwner));
    Batch batch({job("a.fake", "exit 0")});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.completed.at(0).at(1).toBool(), false);
    const QString message = batch.message(0);
    QVERIFY2(message.contains(QStringLiteral("Permission denied")), qPrintable(message));
    QVERIFY(!message.startsWith(QStringLiteral("FFmpeg")));
}

void TestEncodingThread::time_limit_kills_and_goes_on()
{
    Batch batch({job("slow.fake", "stderr still going\nhang"), job("next.fake", "exit 0")},
                SHORT_JOB_LIMIT);
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/2 slow.fake",
                            "complete slow_encoded.mp3 failed " + TIMED_OUT + " 1",
                            "started 2/2 next.fake",
                            "complete next_encoded.mp3 ok Success 2",
                            "all complete",
                            "finished",
                        }));
}

// A child that closes its pipes early must still be waited for as a process.
void TestEncodingThread::closed_pipes_do_not_end_the_wait()
{
    {
        Batch batch({job("quiet.fake", "close-pipes\nsleep 300\nexit 0")});
        QVERIFY(batch.run_to_end());
        QCOMPARE(batch.message(0), QStringLiteral("Success"));
    }
    {
        Batch batch({job("quiet.fake", "close-pipes\nhang")}, SHORT_JOB_LIMIT);
        QVERIFY(batch.run_to_end());
        QCOMPARE(batch.message(0), TIMED_OUT);
    }
    {
        Batch batch({job("quiet.fake", "close-pipes\nignore-term\nhang")});
        batch.worker->start();
        QVERIFY(wait_for_pids(3));
        batch.worker->cancel();
        QVERIFY(batch.wait_for_end());
        QCOMPARE(batch.message(0), CANCELLED);
    }
}

void TestEncodingThread::standard_input_is_the_null_device()
{
    const QString report = dir->filePath("stdin.txt");
    Batch batch({job("a.fake", "stdin-report " + report)});
    QVERIFY(batch.run_to_end());
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("/dev/null"));
}

void TestEncodingThread::progress_rises_and_ends_before_the_result()
{
    // Past the time-left estimate's warm-up before the last line, which reaches the end.
    Batch batch({job("known.fake", "stderr   Duration: 00:00:10.00, start: 0.000000, bitrate: "
                                   "324 kb/s\\n\nstats 25 100 400\nexit 0"),
                 job("stream.fake", "stats 6 100 400\nexit 0")});
    QVERIFY(batch.run_to_end());

    // Each job's notifications come after its start and before its result.
    QStringList order = batch.log;
    order.removeDuplicates();
    QCOMPARE(order,
             (QStringList{"started 1/2 known.fake", "progress 1",
                          "complete known_encoded.mp3 ok Success 1", "started 2/2 stream.fake",
                          "progress 2", "complete stream_encoded.mp3 ok Success 2", "all complete",
                          "finished"}));
    QVERIFY(batch.log.count("progress 1") >= 2);

    double last = 0;
    qint64 last_left = -1;
    for (const QList<QVariant>& notice : std::as_const(batch.progress)) {
        const double fraction = notice.at(1).toDouble();
        const qint64 left = notice.at(2).toLongLong();
        if (notice.at(0).toInt() == 1) {
            QVERIFY2(fraction >= last && fraction <= 1, qPrintable(QString::number(fraction)));
            last = fraction;
            last_left = left;
        } else {
            // No header, no length: neither a share nor a time left.
            QCOMPARE(fraction, -1.0);
            QCOMPARE(left, qint64(-1));
        }
    }
    // The last line's time is the whole length, which still shows as not quite done, with
    // nothing left to do.
    QCOMPARE(last, 0.99);
    QCOMPARE(last_left, qint64(0));
}

void TestEncodingThread::a_flood_of_stats_lines_gives_few_notifications()
{
    const QString last_file = dir->filePath("last.bin");
    QVERIFY(write_file(last_file, ERROR_ENDING));

    // About 500,000 stats lines, each a step on from the last (some 85 minutes of the three
    // hours), then one at 2:42:00, nine tenths of the length.
    Batch batch({job("flood.fake", "stderr   Duration: 03:00:00.00, start: 0.000000\\n\n"
                                   "stats-fill 50000000 10\n"
                                   "stderr \\rframe=999999 fps= 25 q=28.0 size= 9999999kB "
                                   "time=02:42:00.00 bitrate= 400.0kbits/s speed=1.00x \\r\n"
                                   "stderr-file " +
                                       last_file + "\nexit 1")});
    // When each notification leaves the worker; the main thread may see them bunched.
    QElapsedTimer clock;
    QList<qint64> sent;
    QObject::connect(
        batch.worker.get(), &EncodingThread::job_progress, batch.worker.get(),
        [&] { sent << clock.elapsed(); }, Qt::DirectConnection);
    clock.start();
    QVERIFY(batch.run_to_end());
    batch.worker->wait();
    const qint64 took = clock.elapsed();

    QCOMPARE(batch.message(0), "FFmpeg error: " + ERROR_ENDING_TAIL);
    QVERIFY(!sent.isEmpty());
    // All but the last, which is sent as the child ends, are at least an interval apart, so at
    // most one more than fits into the whole run. (Counted rather than timed one by one: a
    // worker held up between deciding on a notification and sending it would bunch two.)
    const auto interval = EncodingThread::PROGRESS_INTERVAL.count();
    QVERIFY2(sent.size() <= took / interval + 2,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(sent.size()).arg(took)));
    double previous = 0;
    for (const QList<QVariant>& notice : std::as_const(batch.progress)) {
        QVERIFY(notice.at(1).toDouble() >= previous && notice.at(1).toDouble() <= 1);
        previous = notice.at(1).toDouble();
    }
    // However few, they end where the child got to.
    QCOMPARE(previous, 0.9);
}

// News within the interval after a notification is held back, not dropped: a child that
// reports a burst and then goes quiet still shows where it got to while it is quiet.
void TestEncodingThread::a_burst_then_silence_still_shows_the_last_figure()
{
    const QString go = dir->filePath(QStringLiteral("go"));
    // Five stats lines 40 ms apart, up to half of the length, then nothing until let go.
    Batch batch({job("burst.fake", "stderr   Duration: 00:00:10.00, start: 0.000000\\n\n"
                                   "stats 5 40 1000\nwait-for " +
                                       go + "\nexit 0")});
    batch.worker->start();
    QTRY_COMPARE_WITH_TIMEOUT(batch.last_fraction, 0.5, WAIT_MS);
    QVERIFY(write_file(go, {}));
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.message(0), QStringLiteral("Success"));
}

void TestEncodingThread::time_limit_counts_from_the_last_progress_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("past_last_report");

    // The limit is the tests' shortened one, far beyond any pause between two of the fake's
    // reports even on a loaded machine; each child runs well past it.
    // Reports every 200 ms for 8 s: it outlives the limit only because each report restarts it.
    QTest::newRow("keeps progressing past the limit") << "stats 40 200 100\nexit 0"
                                                      << "Success" << false;
    // Reports for 8 s, then hangs: killed, but only after its last report.
    QTest::newRow("stalls after its last report")
        << "stats 40 200 100\nstdin-report MARKER\nhang" << TIMED_OUT << true;
    // Stats lines that never move on are no progress: the limit runs from the start.
    QTest::newRow("writes but never moves on") << "stats 100 100 0\nexit 0" << TIMED_OUT << false;
}

void TestEncodingThread::time_limit_counts_from_the_last_progress()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(bool, past_last_report);
    const QString marker = dir->filePath("marker");
    script.replace(QStringLiteral("MARKER"), marker);

    Batch batch({job("a.fake", script), job("next.fake", "exit 0")}, SHORT_JOB_LIMIT);
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.message(0), message);
    QCOMPARE(batch.message(1), QStringLiteral("Success"));
    // The stalled child reached the point after its last report, over one limit from its start,
    // and was killed there.
    QCOMPARE(QFile::exists(marker), past_last_report);
}

void TestEncodingThread::cancel_before_the_first_job()
{
    Batch batch({job("a.fake", "output"), job("b.fake", "output")});
    batch.worker->cancel();
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{"all complete", "finished"}));
    QVERIFY(pids().isEmpty());
}

// A cancel between the loop's test and the launch: the child it would otherwise miss is
// stopped once published, not left to run to its end.
void TestEncodingThread::cancel_while_launching_stops_the_child()
{
    Batch batch({job("a.fake", "hang"), job("b.fake", "output")});
    EncodingThread* worker = batch.worker.get();
    QObject::connect(
        worker, &EncodingThread::job_started, worker, [worker] { worker->cancel(); },
        Qt::DirectConnection);
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/2 a.fake",
                            "complete a_encoded.mp3 failed " + CANCELLED + " 1",
                            "all complete",
                            "finished",
                        }));
}

void TestEncodingThread::cancel_while_waiting_data()
{
    QTest::addColumn<QString>("second_job");
    QTest::addColumn<bool>("cancel_twice");
    QTest::newRow("plain child") << "stderr working\\n\nhang" << false;
    QTest::newRow("child ignoring SIGTERM") << "ignore-term\nhang" << false;
    QTest::newRow("second cancel changes nothing") << "hang" << true;
}

void TestEncodingThread::cancel_while_waiting()
{
    QFETCH(QString, second_job);
    QFETCH(bool, cancel_twice);
    Batch batch({job("a.fake", "exit 0"), job("b.fake", second_job), job("c.fake", "output")});
    batch.worker->start();
    QVERIFY(wait_for_pids(2));
    batch.worker->cancel();
    if (cancel_twice)
        batch.worker->cancel();
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/3 a.fake",
                            "complete a_encoded.mp3 ok Success 1",
                            "started 2/3 b.fake",
                            "complete b_encoded.mp3 failed " + CANCELLED + " 2",
                            "all complete",
                            "finished",
                        }));
    QVERIFY(!QFile::exists(dir->filePath("c_encoded.mp3")));
}

void TestEncodingThread::cancel_after_the_last_result_changes_nothing()
{
    Batch batch({job("a.fake", "exit 0"), job("b.fake", "exit 3")});
    EncodingThread* worker = batch.worker.get();
    QObject::connect(
        worker, &EncodingThread::job_complete, worker,
        [worker](const QString&, bool, const QString&, int completed) {
            if (completed == 2)
                worker->cancel();
        },
        Qt::DirectConnection);
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/2 a.fake",
                            "complete a_encoded.mp3 ok Success 1",
                            "started 2/2 b.fake",
                            "complete b_encoded.mp3 failed FFmpeg error: Unknown error 2",
                            "all complete",
                            "finished",
                        }));
}

void TestEncodingThread::destroying_a_running_worker_stops_its_child()
{
    auto worker = std::make_unique<EncodingThread>(QList{job("a.fake", "ignore-term\nhang")});
    worker->start();
    QVERIFY(wait_for_pids(1));
    worker.reset();
    QVERIFY(!process_exists(pids().first()));
}

// A wrapper script that starts the encoder in the background and exits: the job ends with the
// wrapper, and what it left in the group with the job.
void TestEncodingThread::an_encoder_left_running_ends_with_its_job()
{
    const QString started = dir->filePath(QStringLiteral("started"));
    FFMPEG_PATH = dir->filePath(QStringLiteral("ffmpeg"));
    QVERIFY(write_file(FFMPEG_PATH, "#!/bin/sh\n'" FAKE_FFMPEG "' \"$@\" &\necho $! > '" +
                                        QFile::encodeName(started) + "'\nexit 0\n"));
    QVERIFY(QFile::setPermissions(FFMPEG_PATH, QFile::ReadOwner | QFile::ExeOwner));
    Batch batch({job("a.fake", "hang")});
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.message(0), QStringLiteral("Success"));
    const qint64 encoder = read_file(started).trimmed().toLongLong();
    QVERIFY(encoder > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!process_exists(encoder), WAIT_MS);
}

void TestEncodingThread::killing_the_program_ends_all_it_started_data()
{
    QTest::addColumn<bool>("wrapper"); // "ffmpeg" a shell script that runs the encoder
    QTest::addColumn<QString>("script");
    // The signal the encoder gets when the program dies: what ends it where the watchdog does
    // not (a program killed before its watchdog could start); 0 where only the watchdog can.
    QTest::addColumn<int>("death_signal");
    QTest::addColumn<bool>("paused"); // the batch paused, the group stopped but its watchdog
#ifdef Q_OS_LINUX
    const int killed = SIGKILL;
#else
    const int killed = 0; // no such signal
#endif
    QTest::newRow("the encoder itself") << false << "hang" << killed << false;
    // The shell dies with the program, but its own child is not told.
    QTest::newRow("a wrapper script's encoder") << true << "hang" << 0 << false;
    // As after a set-user-ID launcher, the child no longer dies with its parent.
    QTest::newRow("an encoder that clears its death signal")
        << false << "clear-death-signal\nhang" << 0 << false;
    // A stopped process dies of SIGKILL; nothing of a paused batch is left behind either.
    QTest::newRow("the encoder itself, paused") << false << "hang" << killed << true;
    QTest::newRow("a wrapper script's encoder, paused") << true << "hang" << 0 << true;
    QTest::newRow("an encoder that clears its death signal, paused")
        << false << "clear-death-signal\nhang" << 0 << true;
}

// The program is a copy of this test, killed outright while its child runs.
void TestEncodingThread::killing_the_program_ends_all_it_started()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, wrapper);
    QFETCH(QString, script);
    QFETCH(int, death_signal);
    QFETCH(bool, paused);
    QString ffmpeg = QStringLiteral(FAKE_FFMPEG);
    if (wrapper) {
        // Not an exec: the encoder is the shell's child, the program's grandchild.
        ffmpeg = dir->filePath(QStringLiteral("ffmpeg"));
        QVERIFY(write_file(ffmpeg, "#!/bin/sh\n'" FAKE_FFMPEG "' \"$@\"\nexit $?\n"));
        QVERIFY(QFile::setPermissions(ffmpeg, QFile::ReadOwner | QFile::ExeOwner));
    }
    // The marker tells that the encoder's script has run up to its last line.
    const QString marker = dir->filePath(QStringLiteral("marker"));
    const QString told = dir->filePath(QStringLiteral("death-signal"));
    const EncodingJob held =
        job("held.fake", script.replace("hang", "death-signal-report " + told + "\nstdin-report " +
                                                    marker + "\nhang"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(HOLD_BATCH_ENV), held.input_file);
    environment.insert(QString::fromLatin1(HELPER_FFMPEG_ENV), ffmpeg);
    if (paused)
        environment.insert(QString::fromLatin1(HELPER_PAUSE_ENV), marker);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), WAIT_MS);
    QCOMPARE(pids().size(), 1);
    QCOMPARE(read_file(told).trimmed().toInt(), death_signal);
    const qint64 encoder = pids().first();
    const int group = process_state(int(encoder)).group;
    QVERIFY(group > 0);
    if (paused)
        QTRY_VERIFY_WITH_TIMEOUT(all_stopped_but_the_watchdog(group), WAIT_MS);
    program.kill();
    QVERIFY(program.waitForFinished(WAIT_MS));
    QTRY_VERIFY_WITH_TIMEOUT(!process_exists(encoder), WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(running_in_group(group).isEmpty(), WAIT_MS);
#else
    QSKIP("Windows ends a job object's processes with the program");
#endif
}

void TestEncodingThread::what_a_job_leaves_under_its_output_name_data()
{
    QTest::addColumn<QString>("before");    // at the output's name: "none", "file" or "link"
    QTest::addColumn<QString>("script");    // GO: a file that the test makes to let the child on
    QTest::addColumn<QString>("meanwhile"); // what another program does there before that
    QTest::addColumn<QString>("after");     // "none", "link", or whose content: "earlier",
                                            // "written" (the fake's), "theirs"

    const auto row = [](const char* name, const char* before, const char* script,
                        const char* meanwhile, const char* after) {
        QTest::newRow(name) << QString(before) << QString(script) << QString(meanwhile)
                            << QString(after);
    };
    // FFmpeg writes aside: only a file it finished takes the name, so a job that does not
    // finish leaves the name exactly as it was, whoever put what there.
    row("nothing before; part written, then failed", "none", "output\nexit 1", "", "none");
    row("nothing before; failed before writing", "none", "exit 1", "", "none");
    row("nothing before; part written, then killed", "none", "output\nsignal 9", "", "none");
    row("nothing before; succeeded", "none", "output\nexit 0", "", "written");
    row("nothing before; exited 0 without writing", "none", "exit 0", "", "none");
    row("a file before; part written, then failed", "file", "output\nexit 1", "", "earlier");
    row("a file before; part written, then killed", "file", "output\nsignal 9", "", "earlier");
    row("a file before; never touched, failed", "file", "exit 1", "", "earlier");
    row("a file before; never touched, exited 0", "file", "exit 0", "", "earlier");
    row("a file before; succeeded", "file", "output\nexit 0", "", "written");
    row("nothing before; another program saves its file there, then failed", "none",
        "wait-for GO\nexit 1", "replace", "theirs");
    row("nothing before; another program writes the name, then failed", "none",
        "wait-for GO\nexit 1", "write", "theirs");
    row("a file before; another program removes the name and writes it, then failed", "file",
        "wait-for GO\nexit 1", "remove and write", "theirs");
    row("a file before; another program replaces it, then failed", "file", "wait-for GO\nexit 1",
        "replace", "theirs");
    row("a symbolic link before; part written, then failed", "link", "output\nexit 1", "", "link");
    // The finished file replaces the link itself, as any save by renaming does.
    row("a symbolic link before; succeeded", "link", "output\nexit 0", "", "written");
}

void TestEncodingThread::what_a_job_leaves_under_its_output_name()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, meanwhile);
    QFETCH(QString, after);
    const QMap<QString, QByteArray> contents = {{"earlier", "an earlier conversion\n"},
                                                {"written", "fake ffmpeg output\n"},
                                                {"theirs", "another program's file\n"}};
    const QString go = dir->filePath(QStringLiteral("go"));
    const EncodingJob a = job("a.fake", script.replace("GO", go));
    const QString& output = a.output_file;
    if (before == u"file") {
        QVERIFY(write_file(output, contents["earlier"]));
    } else if (before == u"link") {
        QVERIFY(write_file(dir->filePath(QStringLiteral("target")), contents["earlier"]));
        QVERIFY(QFile::link(dir->filePath(QStringLiteral("target")), output));
    }

    Batch batch({a});
    batch.worker->start();
    if (!meanwhile.isEmpty()) {
        QVERIFY(wait_for_pids(1));
        const QString theirs = dir->filePath(QStringLiteral("theirs"));
        if (meanwhile == u"replace") {
            QVERIFY(write_file(theirs, contents["theirs"]));
            QCOMPARE(std::rename(QFile::encodeName(theirs).constData(),
                                 QFile::encodeName(output).constData()),
                     0);
        } else {
            if (meanwhile == u"remove and write")
                QVERIFY(QFile::remove(output));
            QVERIFY(write_file(output, contents["theirs"]));
        }
        QVERIFY(write_file(go, {}));
    }
    QVERIFY(batch.wait_for_end());

    const QFileInfo left(output);
    if (after == u"none") {
        QVERIFY2(!left.exists() && !left.isSymLink(), read_file(output).constData());
    } else if (after == u"link") {
        QVERIFY(left.isSymLink());
    } else {
        QVERIFY(left.isFile() && !left.isSymLink());
        QCOMPARE(read_file(output), contents[after]);
    }
    // Nothing was ever written through the link.
    if (before == u"link")
        QCOMPARE(read_file(dir->filePath(QStringLiteral("target"))), contents["earlier"]);
    QCOMPARE(temporary_files(dir->path()), QStringList());
}

// The same file listed twice: the first run finished its output, the second is cancelled
// mid-file, and the first one's output stays as it was.
void TestEncodingThread::a_cancelled_second_pass_keeps_the_first_pass_output()
{
    const QString marker = dir->filePath(QStringLiteral("marker"));
    const EncodingJob first = job("a.fake", "output\nexit 0");
    EncodingJob second = job("again.fake", "output\noutput\nstdin-report " + marker + "\nhang");
    second.output_file = first.output_file;
    Batch batch({first, second});
    batch.worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), WAIT_MS);
    batch.worker->cancel();
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/2 a.fake",
                            "complete a_encoded.mp3 ok Success 1",
                            "started 2/2 again.fake",
                            "complete a_encoded.mp3 failed " + CANCELLED + " 2",
                            "all complete",
                            "finished",
                        }));
    QCOMPARE(read_file(first.output_file), QByteArray("fake ffmpeg output\n"));
    QCOMPARE(temporary_files(dir->path()), QStringList());
}

// FFmpeg has exited 0 when the cancel comes: the job reports the cancel, and its complete
// file stays. The worker is held in its first progress notification until the child has
// written its output and ended, and cancels from the next one, which that child's last
// stats line brings.
void TestEncodingThread::a_cancel_after_a_successful_exit_keeps_the_output()
{
    const QString go = dir->filePath(QStringLiteral("go"));
    const EncodingJob a = job("a.fake", "stderr   Duration: 00:00:10.00, start: 0.000000\\n\n"
                                        "stats 1 0 1000\nwait-for " +
                                            go + "\nstats 1 0 2000\noutput\nexit 0");
    Batch batch({a});
    EncodingThread* worker = batch.worker.get();
    int notifications = 0;
    bool child_ended = false;
    QObject::connect(
        worker, &EncodingThread::job_progress, worker,
        [&, worker] {
            if (++notifications == 2) {
                worker->cancel();
            } else if (notifications == 1 && write_file(go, {})) {
                const QDeadlineTimer limit(WAIT_MS);
                while (!(child_ended = !pids().isEmpty() && !process_exists(pids().first())) &&
                       !limit.hasExpired())
                    QThread::msleep(1);
            }
        },
        Qt::DirectConnection);
    QVERIFY(batch.run_to_end());
    batch.worker->wait(); // what the worker thread wrote is the main thread's to read from here

    QVERIFY(child_ended);
    QCOMPARE(batch.log, (QStringList{
                            "started 1/1 a.fake",
                            "progress 1",
                            "progress 1",
                            "complete a_encoded.mp3 failed " + CANCELLED + " 1",
                            "all complete",
                            "finished",
                        }));
    QCOMPARE(read_file(a.output_file), QByteArray("fake ffmpeg output\n"));
}

void TestEncodingThread::existing_outputs_data()
{
    QTest::addColumn<ExistingOutputs>("policy");
    QTest::addColumn<QString>("output");   // what the output name holds: "none", "file", "folder"
    QTest::addColumn<qint64>("output_ns"); // the output's modification time against the input's
    QTest::addColumn<QString>("message");  // empty: converted

    constexpr qint64 SECOND = 1000000000;
    const auto row = [](const char* name, ExistingOutputs policy, const char* output,
                        qint64 output_ns, const QString& message) {
        QTest::newRow(name) << policy << QString(output) << output_ns << message;
    };
    row("overwrite: converts over an output", ExistingOutputs::Overwrite, "file", SECOND, {});
    row("skip: converts without an output", ExistingOutputs::Skip, "none", 0, {});
    row("skip: leaves a newer output", ExistingOutputs::Skip, "file", SECOND, SKIPPED_EXISTING);
    row("skip: leaves an older output", ExistingOutputs::Skip, "file", -SECOND, SKIPPED_EXISTING);
    // A folder is no output: the job is converted, and then fails, as its output cannot
    // take the folder's place.
    row("skip: a folder in the way is no output", ExistingOutputs::Skip, "folder", 0, {});
    row("if older: converts without an output", ExistingOutputs::OverwriteIfOlder, "none", 0, {});
    row("if older: remakes an older output", ExistingOutputs::OverwriteIfOlder, "file", -SECOND,
        {});
    row("if older: remakes an output older by half a millisecond",
        ExistingOutputs::OverwriteIfOlder, "file", -500000, {});
    row("if older: leaves a newer output", ExistingOutputs::OverwriteIfOlder, "file", SECOND,
        SKIPPED_UP_TO_DATE);
    row("if older: leaves an output of the same time", ExistingOutputs::OverwriteIfOlder, "file", 0,
        SKIPPED_UP_TO_DATE);
}

// The second job of each batch has no output and is always converted: a skip ends only its
// own job.
void TestEncodingThread::existing_outputs()
{
    QFETCH(ExistingOutputs, policy);
    QFETCH(QString, output);
    QFETCH(qint64, output_ns);
    QFETCH(QString, message);
    const QString record = dir->filePath(QStringLiteral("record"));
    qputenv("FAKE_FFMPEG_RECORD", QFile::encodeName(record));
    const EncodingJob a = job("a.fake", "output\nexit 0");
    const EncodingJob b = job("b.fake", "output\nexit 0");
    const QByteArray earlier = "an earlier conversion\n";
    if (output == u"file")
        QVERIFY(write_file(a.output_file, earlier));
    else if (output == u"folder")
        QVERIFY(QDir(dir->path()).mkdir(QFileInfo(a.output_file).fileName()));
    // Half a millisecond earlier still falls in the same millisecond.
    constexpr qint64 INPUT_NS = 1700000000LL * 1000000000 + 123900000;
    QVERIFY(set_modified(a.input_file, INPUT_NS));
    if (output != u"none")
        QVERIFY(set_modified(a.output_file, INPUT_NS + output_ns));

    Batch batch({a, b});
    batch.log_fates();
    batch.worker->set_existing_outputs(policy);
    QVERIFY(batch.run_to_end());
    qunsetenv("FAKE_FFMPEG_RECORD");

    const bool skipped = !message.isEmpty();
    if (output == u"folder") {
        QCOMPARE(batch.log.value(1), QStringLiteral("fate 1 failed"));
        QVERIFY2(batch.log.value(2).startsWith(QStringLiteral(
                     "complete a_encoded.mp3 failed Could not put the finished file in place: ")),
                 qPrintable(batch.log.value(2)));
        QCOMPARE(batch.log.mid(3),
                 QStringList({"started 2/2 b.fake", "fate 2 converted",
                              "complete b_encoded.mp3 ok Success 2", "all complete", "finished"}));
        QVERIFY(QFileInfo(a.output_file).isDir());
        // The file that could not take the folder's place is gone too.
        QCOMPARE(temporary_files(dir->path()), QStringList());
        return;
    }
    QCOMPARE(batch.log,
             (QStringList{"started 1/2 a.fake", skipped ? "fate 1 skipped" : "fate 1 converted",
                          "complete a_encoded.mp3 ok " +
                              (skipped ? message : QStringLiteral("Success")) + " 1",
                          "started 2/2 b.fake", "fate 2 converted",
                          "complete b_encoded.mp3 ok Success 2", "all complete", "finished"}));

    // FFmpeg never started for a skipped job, and its output is as it was.
    const QList<QByteArray> runs = read_file(record).split('\n');
    const auto ran = [&runs](const EncodingJob& each) {
        return std::ranges::any_of(runs, [&each](const QByteArray& run) {
            return run.contains(QFileInfo(each.input_file).fileName().toUtf8());
        });
    };
    QCOMPARE(ran(a), !skipped);
    QVERIFY(ran(b));
    if (skipped)
        QCOMPARE(read_file(a.output_file), earlier);
    else if (output == u"file")
        QVERIFY(read_file(a.output_file).endsWith("fake ffmpeg output\n"));
}

void TestEncodingThread::an_input_whose_age_cannot_be_read_is_converted_data()
{
    QTest::addColumn<bool>("folder"); // the input's name holds a folder; otherwise nothing
    QTest::addColumn<QString>("failure");
    QTest::newRow("a missing input") << false << "FFmpeg error: No such file or directory\n";
    QTest::newRow("a folder as input") << true << "The input is a folder, not a file";
}

// Under "if older", an output is kept only for an input known to be no newer: any other input
// is tried and fails, saying what is wrong, and the output stays as it was.
void TestEncodingThread::an_input_whose_age_cannot_be_read_is_converted()
{
    QFETCH(bool, folder);
    QFETCH(QString, failure);
    // What the fake does when its input holds no script.
    qputenv("FAKE_FFMPEG_SCRIPT", "stderr No such file or directory\\n;exit 1");
    const EncodingJob a = job("a.fake", "exit 0");
    QVERIFY(QFile::remove(a.input_file));
    if (folder)
        QVERIFY(QDir(dir->path()).mkdir(QFileInfo(a.input_file).fileName()));
    const QByteArray earlier = "an earlier conversion\n";
    QVERIFY(write_file(a.output_file, earlier));

    Batch batch({a});
    batch.worker->set_existing_outputs(ExistingOutputs::OverwriteIfOlder);
    QVERIFY(batch.run_to_end());

    QCOMPARE(batch.log, (QStringList{
                            "started 1/1 a.fake",
                            "complete a_encoded.mp3 failed " + failure + " 1",
                            "all complete",
                            "finished",
                        }));
    QCOMPARE(read_file(a.output_file), earlier);
}

void TestEncodingThread::each_job_tells_its_fate_before_its_result()
{
    const EncodingJob skipped = job("skipped.fake", "output");
    QVERIFY(write_file(skipped.output_file, "an earlier conversion\n"));
    Batch batch({job("a.fake", "exit 0"), job("b.fake", "exit 1"), job("slow.fake", "hang"),
                 skipped, job("c.fake", "hang"), job("d.fake", "exit 0")},
                SHORT_JOB_LIMIT);
    batch.log_fates();
    batch.worker->set_existing_outputs(ExistingOutputs::Skip);
    batch.worker->start();
    QVERIFY(wait_for_pids(4)); // the skipped job starts none
    batch.worker->cancel();
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.log, (QStringList{
                            "started 1/6 a.fake",
                            "fate 1 converted",
                            "complete a_encoded.mp3 ok Success 1",
                            "started 2/6 b.fake",
                            "fate 2 failed",
                            "complete b_encoded.mp3 failed FFmpeg error: Unknown error 2",
                            "started 3/6 slow.fake",
                            "fate 3 failed",
                            "complete slow_encoded.mp3 failed " + TIMED_OUT + " 3",
                            "started 4/6 skipped.fake",
                            "fate 4 skipped",
                            "complete skipped_encoded.mp3 ok " + SKIPPED_EXISTING + " 4",
                            "started 5/6 c.fake",
                            "fate 5 cancelled",
                            "complete c_encoded.mp3 failed " + CANCELLED + " 5",
                            "all complete",
                            "finished",
                        }));

    FFMPEG_PATH = dir->filePath("removed/ffmpeg");
    Batch not_launched({job("e.fake", "exit 0")});
    not_launched.log_fates();
    QVERIFY(not_launched.run_to_end());
    QCOMPARE(not_launched.log.at(1), QStringLiteral("fate 1 failed"));
}

void TestEncodingThread::pausing_stops_the_child_and_all_it_started_data()
{
    QTest::addColumn<bool>("wrapper"); // "ffmpeg" a shell script that runs the encoder
    QTest::addColumn<QString>("script");
    QTest::newRow("the encoder itself") << false << "";
    QTest::newRow("a wrapper script's encoder") << true << "";
    QTest::newRow("an encoder that ignores SIGTSTP") << false << "ignore-tstp\n";
}

// While paused every process of the child's group is stopped but the watchdog, which must stay
// able to end the group; on resume they all run again and the job ends as it would have.
void TestEncodingThread::pausing_stops_the_child_and_all_it_started()
{
    QFETCH(bool, wrapper);
    QFETCH(QString, script);
    if (wrapper) {
        FFMPEG_PATH = dir->filePath(QStringLiteral("ffmpeg"));
        QVERIFY(write_file(FFMPEG_PATH, "#!/bin/sh\n'" FAKE_FFMPEG "' \"$@\"\nexit $?\n"));
        QVERIFY(QFile::setPermissions(FFMPEG_PATH, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString marker = dir->filePath(QStringLiteral("marker"));
    const QString go = dir->filePath(QStringLiteral("go"));
    Batch batch({job("a.fake",
                     script + "stdin-report " + marker + "\nwait-for " + go + "\noutput\nexit 0")});
    batch.worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), WAIT_MS);
    const int group = process_state(int(pids().first())).group;
    QVERIFY(group > 0);
    QCOMPARE(running_in_group(group).size(), wrapper ? 3 : 2);

    batch.worker->pause();
    QTRY_VERIFY_WITH_TIMEOUT(all_stopped_but_the_watchdog(group), WAIT_MS);
    batch.worker->resume();
    QTRY_VERIFY_WITH_TIMEOUT(none_stopped(group), WAIT_MS);
    QVERIFY(write_file(go, {}));
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.message(0), QStringLiteral("Success"));
    QTRY_VERIFY_WITH_TIMEOUT(running_in_group(group).isEmpty(), WAIT_MS);
}

void TestEncodingThread::ending_a_paused_batch_ends_its_stopped_child_data()
{
    QTest::addColumn<bool>("destroy"); // the window closed: the worker destroyed, not cancelled
    QTest::newRow("cancel") << false;
    QTest::newRow("destroying the worker") << true;
}

// The stopped child cannot act on a signal it could catch; the kill reaches it all the same,
// so the job ends at once (with the hour's limit, a child left stopped would hold the test
// until its own limit), and nothing is left stopped behind it.
void TestEncodingThread::ending_a_paused_batch_ends_its_stopped_child()
{
    QFETCH(bool, destroy);
    const QString marker = dir->filePath(QStringLiteral("marker"));
    Batch batch(
        {job("a.fake", "ignore-term\nstdin-report " + marker + "\nhang"), job("b.fake", "output")});
    batch.worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), WAIT_MS);
    const int group = process_state(int(pids().first())).group;
    batch.worker->pause();
    QTRY_VERIFY_WITH_TIMEOUT(all_stopped_but_the_watchdog(group), WAIT_MS);
    if (destroy) {
        batch.worker.reset();
    } else {
        batch.worker->cancel();
        QVERIFY(batch.wait_for_end());
        QCOMPARE(batch.log, (QStringList{
                                "started 1/2 a.fake",
                                "complete a_encoded.mp3 failed " + CANCELLED + " 1",
                                "all complete",
                                "finished",
                            }));
    }
    QTRY_VERIFY_WITH_TIMEOUT(running_in_group(group).isEmpty(), WAIT_MS);
    QCOMPARE(pids().size(), 1);
}

// The pause comes once the job is announced, before its child exists: the child is stopped as
// soon as it has started.
void TestEncodingThread::a_pause_while_the_child_launches_stops_it()
{
    const QString go = dir->filePath(QStringLiteral("go"));
    const EncodingJob a = job("a.fake", "wait-for " + go + "\noutput\nexit 0");
    Batch batch({a});
    EncodingThread* worker = batch.worker.get();
    QObject::connect(
        worker, &EncodingThread::job_started, worker, [worker] { worker->pause(); },
        Qt::DirectConnection);
    worker->start();
    // Found by its command line: stopped at once, it may not have written its id yet.
    QList<qint64> found;
    QTRY_VERIFY_WITH_TIMEOUT(!(found = processes_naming(a.input_file)).isEmpty(), WAIT_MS);
    const int group = process_state(int(found.first())).group;
    // Told within seconds, whether the pause reaches it or not.
    QVERIFY2(QTest::qWaitFor([&] { return all_stopped_but_the_watchdog(group); }, WAIT_MS),
             "the child went on running");

    worker->resume();
    QTRY_VERIFY_WITH_TIMEOUT(none_stopped(group), WAIT_MS);
    QVERIFY(write_file(go, {}));
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.message(0), QStringLiteral("Success"));
}

// The limit runs only while the job does: a pause longer than the whole limit does not time the
// file out, and after it the limit runs on from what it had left, neither started anew nor
// dropped. The child reports progress once and then hangs; the batch is paused once most of the
// limit has run, and after the resume the rest must run out well before a whole limit could.
// Each span keeps seconds in hand for a slow machine.
void TestEncodingThread::a_pause_longer_than_the_limit_does_not_time_the_file_out()
{
    constexpr int LIMIT_MS = 10000;
    constexpr int BEFORE_PAUSE_MS = 6000; // 4 s of the limit are left
    constexpr int AFTER_RESUME_MS = 7500; // against 10 s for a limit started anew
    Batch batch({job("a.fake", "stderr   Duration: 00:00:10.00, start: 0.000000\\n\n"
                               "stats 1 0 1000\nhang")},
                std::chrono::milliseconds(LIMIT_MS));
    const auto timed_out = [&batch] {
        return batch.log.contains("complete a_encoded.mp3 failed " + TIMED_OUT + " 1");
    };
    batch.worker->start();
    // The limit counts from the progress, which the notification follows.
    QTRY_VERIFY_WITH_TIMEOUT(batch.log.contains(QStringLiteral("progress 1")), WAIT_MS);
    const int child = int(pids().first());
    QVERIFY(holds_for(BEFORE_PAUSE_MS, [&] { return !timed_out(); }));
    batch.worker->pause();
    QTRY_COMPARE_WITH_TIMEOUT(process_state(child).state, 'T', WAIT_MS);
    QVERIFY2(holds_for(LIMIT_MS, [&] { return !timed_out() && process_state(child).state == 'T'; }),
             "the limit ran on while paused");

    batch.worker->resume();
    QVERIFY2(QTest::qWaitFor(timed_out, AFTER_RESUME_MS),
             "no time-out within 7.5 s of the resume: the limit was started anew or dropped");
    QVERIFY(batch.wait_for_end());
}

void TestEncodingThread::a_pause_holds_the_next_file_data()
{
    QTest::addColumn<bool>("between_files"); // otherwise paused before the start
    QTest::addColumn<bool>("cancel");        // otherwise resumed
    QTest::newRow("before the start, then resumed") << false << false;
    QTest::newRow("between files, then resumed") << true << false;
    QTest::newRow("before the start, then cancelled") << false << true;
    QTest::newRow("between files, then cancelled") << true << true;
}

// A pause that finds no child holds the next job before its announcement; a cancel ends the
// batch from there. Pause and resume after the end reach for no child.
void TestEncodingThread::a_pause_holds_the_next_file()
{
    QFETCH(bool, between_files);
    QFETCH(bool, cancel);
    Batch batch({job("a.fake", "output"), job("b.fake", "output")});
    EncodingThread* worker = batch.worker.get();
    std::atomic_bool first_done{false};
    std::atomic_bool paused{false};
    if (between_files) {
        // The worker waits in the first result until the pause has been asked for.
        QObject::connect(
            worker, &EncodingThread::job_complete, worker,
            [&] {
                first_done = true;
                const QDeadlineTimer limit(WAIT_MS);
                while (!paused && !limit.hasExpired())
                    QThread::msleep(1);
            },
            Qt::DirectConnection);
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(first_done, WAIT_MS);
    }
    worker->pause();
    paused = true;
    if (!between_files)
        worker->start();
    const QStringList before =
        between_files ? QStringList{"started 1/2 a.fake", "complete a_encoded.mp3 ok Success 1"}
                      : QStringList{};
    // The first file's notifications are queued to this thread: take them in before watching.
    QTRY_COMPARE_WITH_TIMEOUT(batch.log, before, WAIT_MS);
    QVERIFY(holds_for(HOLD_WATCH_MS, [&] {
        return batch.log == before && pids().size() == (between_files ? 1 : 0);
    }));

    QStringList expected = before;
    if (cancel) {
        worker->cancel();
    } else {
        worker->resume();
        if (!between_files)
            expected << "started 1/2 a.fake"
                     << "complete a_encoded.mp3 ok Success 1";
        expected << "started 2/2 b.fake"
                 << "complete b_encoded.mp3 ok Success 2";
    }
    expected << "all complete"
             << "finished";
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.log, expected);

    // Nothing is left for these to reach: a child that ran went with its job, and a pause that
    // still reached for it would touch a process object that is gone.
    worker->pause();
    worker->resume();
    worker->pause();
}

// A Resume pressed for the user's pause while the worker holds for a full disk that its
// receiver has not heard of yet starts no further file; the resume that has heard of it does.
void TestEncodingThread::a_resume_before_a_full_disk_is_heard_leaves_its_hold()
{
    Batch batch({job("full.fake", "stderr av_interleaved_write_frame(): No space left on "
                                  "device\\n\nexit 1"),
                 job("next.fake", "output")});
    EncodingThread* worker = batch.worker.get();
    worker->pause();
    // On the worker's thread, after its hold and before anyone has heard of it.
    QObject::connect(
        worker, &EncodingThread::held_for_room, worker, [worker] { worker->resume(0); },
        Qt::DirectConnection);
    worker->start();
    // The user's pause holds the first file; its resume has heard of no hold yet.
    QVERIFY(holds_for(HOLD_WATCH_MS, [&] { return batch.log.isEmpty(); }));
    worker->resume(0);
    QTRY_COMPARE_WITH_TIMEOUT(batch.log.size(), 2, WAIT_MS);
    QVERIFY2(holds_for(HOLD_WATCH_MS, [&] { return batch.log.size() == 2; }),
             qPrintable(batch.log.join(u'\n')));

    worker->resume(1);
    QVERIFY(batch.wait_for_end());
    QCOMPARE(batch.log.mid(2, 2),
             (QStringList{"started 2/2 next.fake", "complete next_encoded.mp3 ok Success 2"}));
}

// A named pipe would hold FFmpeg until the hour is up, a folder can only fail, and an output
// name longer than the disk allows would fail only once the whole file is converted: none of
// them starts an FFmpeg.
void TestEncodingThread::inputs_that_would_block_or_fail_late_fail_at_once()
{
    EncodingJob pipe = job("pipe.flac", "output");
    QVERIFY(QFile::remove(pipe.input_file));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe.input_file).constData(), 0600), 0);
    EncodingJob folder = job("album.flac", "output");
    QVERIFY(QFile::remove(folder.input_file));
    QVERIFY(QDir().mkdir(folder.input_file));
    // 244 characters and "_encoded.mp3" make 256 bytes, one more than the disk takes.
    const QString stem(244, u'n');
    const EncodingJob long_name = job(stem + ".flac", "output");
    const EncodingJob fine = job("fine.flac", "output");

    Batch batch({pipe, folder, long_name, fine});
    batch.log_fates();
    QVERIFY(batch.run_to_end());
    QCOMPARE(batch.completed.size(), 4);
    QCOMPARE(batch.message(0), QStringLiteral("The input is a named pipe, which would hold the "
                                              "batch until something writes to it"));
    QCOMPARE(batch.message(1), QStringLiteral("The input is a folder, not a file"));
    QCOMPARE(batch.message(2), QStringLiteral("The output's name is too long for the disk it goes "
                                              "on: 256 bytes, where the disk allows 255"));
    QCOMPARE(batch.message(3), QStringLiteral("Success"));
    for (int n = 1; n <= 3; ++n)
        QVERIFY(batch.log.contains(QStringLiteral("fate %1 failed").arg(n)));
    // Only the last job ran an FFmpeg; the others left no output and no hidden file.
    QCOMPARE(pids().size(), 1);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).filter("encoded"),
             QStringList{"fine_encoded.mp3"});
}

// Run as a helper, the program holds a batch of one endless job until it is killed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(HOLD_BATCH_ENV)) {
        FFMPEG_PATH = qEnvironmentVariable(HELPER_FFMPEG_ENV);
        EncodingJob job{qEnvironmentVariable(HOLD_BATCH_ENV),
                        QFileInfo(qEnvironmentVariable(HOLD_BATCH_ENV)).dir().filePath("out.mp3"),
                        "mp3",
                        "mp3",
                        std::nullopt,
                        "192k",
                        "44100",
                        "16",
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        true};
        EncodingThread worker({job});
        worker.start();
        // The batch is paused once its child has shown that it runs.
        QTimer pause_when_running;
        QObject::connect(&pause_when_running, &QTimer::timeout, &worker, [&] {
            if (QFile::exists(qEnvironmentVariable(HELPER_PAUSE_ENV))) {
                pause_when_running.stop();
                worker.pause();
            }
        });
        if (qEnvironmentVariableIsSet(HELPER_PAUSE_ENV))
            pause_when_running.start(5);
        return app.exec();
    }
    TestEncodingThread test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_encoding_thread.moc"
