// Reading the inputs' lengths with ffprobe: what its output means, where it is found, and the
// reader that runs it one file at a time, niced, and stops at once.

#include "encoding/duration_reader.h"
#include "support/fake_ffmpeg.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <sys/stat.h>

namespace {

// Probes one after the other from the start, without pauses, so that a slow machine does not
// stretch a test.
// Merely niced, not in the idle class: a test waits for the probes' results (see Pace).
const DurationReader::Pace UNPACED{DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(0),
                                   false};

// How long a test watches a paused reader for a probe that must not start. It cannot prove
// that none ever would, but on any machine an unpaused reader starts one far sooner.
constexpr int HOLD_WATCH_MS = 500;

} // namespace

class TestDurationReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parse_data();
    void parse();
    void ffprobe_beside_ffmpeg();
    void lengths_in_file_order();
    void the_first_probe_waits_five_seconds();
    void probe_runs_at_lowest_priority();
    void stop_kills_the_running_probe();
    void hung_probe_is_given_up_at_its_limit();
    void pause_keeps_probing_to_its_share_data();
    void pause_keeps_probing_to_its_share();
    void stop_ends_a_pause_data();
    void stop_ends_a_pause();
    void no_probe_starts_while_paused();
    void paused_time_does_not_count_towards_the_start_delay();

private:
    QString input(const QString& name, const QString& script);
    QString pids_path() const { return dir->filePath(QStringLiteral("pids")); }
    QStringList pids() const;
    // Counts the probes that reader starts from now on. A probe killed as soon as it is started
    // may die before it writes its pid, so the pids alone cannot show that none was started.
    std::shared_ptr<std::atomic_int> count_started(DurationReader& reader);

    std::unique_ptr<QTemporaryDir> dir;
    QString ffprobe;
};

void TestDurationReader::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The fake ffmpeg answers as ffprobe when it is called by that name.
    ffprobe = dir->filePath(QStringLiteral("ffprobe"));
    QVERIFY(QFile::link(QStringLiteral(FAKE_FFMPEG), ffprobe));
    qputenv("FAKE_FFMPEG_PIDS", pids_path().toLocal8Bit());
}

void TestDurationReader::cleanup()
{
    QVERIFY(no_fake_ffmpeg_alive(pids_path()));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

QString TestDurationReader::input(const QString& name, const QString& script)
{
    return fake_ffmpeg_input(dir->path(), name, script);
}

QStringList TestDurationReader::pids() const
{
    QFile file(pids_path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::shared_ptr<std::atomic_int> TestDurationReader::count_started(DurationReader& reader)
{
    auto started = std::make_shared<std::atomic_int>(0);
    connect(
        &reader, &DurationReader::probe_started, &reader, [started](int) { ++*started; },
        Qt::DirectConnection);
    return started;
}

void TestDurationReader::parse_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<double>("seconds"); // -1 for none

    QTest::newRow("a length") << QByteArray("30.000000\n") << 30.0;
    QTest::newRow("without a line end") << QByteArray("4.52") << 4.52;
    QTest::newRow("blanks around it") << QByteArray("  12.5 \r\n") << 12.5;
    QTest::newRow("a stream") << QByteArray("N/A\n") << -1.0;
    QTest::newRow("nothing") << QByteArray() << -1.0;
    QTest::newRow("zero") << QByteArray("0.000000\n") << -1.0;
    QTest::newRow("negative") << QByteArray("-3.0\n") << -1.0;
    QTest::newRow("not a number") << QByteArray("nan\n") << -1.0;
    QTest::newRow("only the first line counts") << QByteArray("N/A\n30.0\n") << -1.0;
}

void TestDurationReader::parse()
{
    QFETCH(QByteArray, output);
    QFETCH(double, seconds);
    QCOMPARE(parse_probed_duration(output).value_or(-1), seconds);
}

void TestDurationReader::ffprobe_beside_ffmpeg()
{
    const QString ffmpeg = dir->filePath(QStringLiteral("ffmpeg"));
    QVERIFY(QFile::link(QStringLiteral(FAKE_FFMPEG), ffmpeg));
    QCOMPARE(ffprobe_beside(ffmpeg), ffprobe);

    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("alone")));
    QCOMPARE(ffprobe_beside(dir->filePath(QStringLiteral("alone/ffmpeg"))), QString());

    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("plain")));
    QFile plain(dir->filePath(QStringLiteral("plain/ffprobe")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QCOMPARE(ffprobe_beside(dir->filePath(QStringLiteral("plain/ffmpeg"))), QString());
}

void TestDurationReader::lengths_in_file_order()
{
    const QStringList files = {input("known.wav", "probe duration 30.500000"),
                               input("stream.wav", "exit 0"),
                               input("broken.wav", "probe exit 1"),
                               dir->filePath(QStringLiteral("missing.wav")),
                               input("short.wav", "probe duration 0.25"),
                               dir->filePath(QStringLiteral("pipe.wav")),
                               dir->filePath(QStringLiteral("album.wav"))};
    // A named pipe would hold a probe until something writes to it; neither it nor a folder
    // is probed.
    QCOMPARE(::mkfifo(QFile::encodeName(files.at(5)).constData(), 0600), 0);
    QVERIFY(QDir().mkdir(files.at(6)));
    DurationReader reader(ffprobe, files, UNPACED);
    QSignalSpy read(&reader, &DurationReader::duration_read);
    reader.start_reading();
    QVERIFY(reader.wait(WAIT_MS));
    QTRY_COMPARE(read.size(), 7); // queued from the reader's thread

    QList<QPair<int, double>> seen;
    for (const QList<QVariant>& arguments : std::as_const(read))
        seen << qMakePair(arguments.at(0).toInt(), arguments.at(1).toDouble());
    const QList<QPair<int, double>> expected = {{0, 30.5}, {1, -1.0}, {2, -1.0}, {3, -1.0},
                                                {4, 0.25}, {5, -1.0}, {6, -1.0}};
    QCOMPARE(seen, expected);
    QCOMPARE(pids().size(), 5);
}

void TestDurationReader::the_first_probe_waits_five_seconds()
{
    // With the pace a batch gets: a batch that ends within five seconds starts no probe.
    DurationReader reader(ffprobe, {input("a.wav", "probe duration 5")},
                          {DurationReader::PROBE_LIMIT, DurationReader::PROBE_SHARE,
                           DurationReader::START_DELAY, false});
    QElapsedTimer since_start;
    since_start.start();
    reader.start_reading();
    QTRY_COMPARE_WITH_TIMEOUT(pids().size(), 1, WAIT_MS);
    // A timer of seconds may end up to 5% early.
    QVERIFY2(since_start.elapsed() >= 4750, qPrintable(QString::number(since_start.elapsed())));
}

// The probe's child is looked at through /proc as soon as it is forked: in the idle class on a
// busy machine it may not run, and so neither start the probe nor say its pid, for a long time.
void TestDurationReader::probe_runs_at_lowest_priority()
{
    DurationReader reader(ffprobe, {input("slow.wav", "probe hang")},
                          {DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(0)});
    reader.start_reading();
    // Fields of /proc/PID/stat counted from the state (the 3rd): the parent is the 4th, the nice
    // value the 19th, the scheduling policy the 41st, SCHED_IDLE being 5.
    const auto idle_child = [] {
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.value(4 - 3) == self && fields.value(19 - 3).toInt() == 19 &&
                fields.value(41 - 3).toInt() == 5)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(idle_child(), WAIT_MS);
}

void TestDurationReader::stop_kills_the_running_probe()
{
    // A probe limit past the wait below: only the stop can end the probe in time.
    DurationReader reader(
        ffprobe, {input("slow.wav", "probe hang"), input("next.wav", "probe duration 5")},
        {std::chrono::milliseconds(4 * WAIT_MS), 1.0, std::chrono::milliseconds(0), false});
    QSignalSpy read(&reader, &DurationReader::duration_read);
    const auto started = count_started(reader);
    reader.start_reading();
    QTRY_COMPARE_WITH_TIMEOUT(pids().size(), 1, WAIT_MS);

    reader.stop();
    QVERIFY(reader.wait(WAIT_MS));
    QVERIFY(no_fake_ffmpeg_alive(pids_path()));
    QCOMPARE(pids().size(), 1);
    QCOMPARE(started->load(), 1); // the next file was never probed
    QCoreApplication::processEvents();
    QVERIFY(read.isEmpty());
}

void TestDurationReader::hung_probe_is_given_up_at_its_limit()
{
    DurationReader reader(
        ffprobe, {input("stuck.wav", "probe hang")},
        {std::chrono::milliseconds(200), 1.0, std::chrono::milliseconds(0), false});
    QSignalSpy read(&reader, &DurationReader::duration_read);
    reader.start_reading();
    QVERIFY(reader.wait(WAIT_MS));
    QTRY_COMPARE(read.size(), 1);
    QCOMPARE(read.at(0), QVariantList({0, -1.0}));
}

void TestDurationReader::pause_keeps_probing_to_its_share_data()
{
    QTest::addColumn<int>("spent");
    QTest::addColumn<int>("since_start");
    QTest::addColumn<int>("pause");
    QTest::newRow("nothing spent yet") << 0 << 0 << 0;
    QTest::newRow("a probe of 60 ms") << 60 << 60 << 2940;
    QTest::newRow("its share earned already") << 60 << 5000 << 0;
    QTest::newRow("part earned") << 100 << 4000 << 1000;
}

void TestDurationReader::pause_keeps_probing_to_its_share()
{
    QFETCH(int, spent);
    QFETCH(int, since_start);
    QFETCH(int, pause);
    QCOMPARE(probe_pause(std::chrono::milliseconds(spent), std::chrono::milliseconds(since_start),
                         DurationReader::PROBE_SHARE),
             std::chrono::milliseconds(pause));
}

void TestDurationReader::stop_ends_a_pause_data()
{
    QTest::addColumn<bool>("after_a_probe");
    QTest::newRow("before the first probe") << false;
    QTest::newRow("between probes") << true;
}

void TestDurationReader::stop_ends_a_pause()
{
    // Either pause lasts past the wait below, so only the stop can end it in time: the first
    // is the start delay made long; after a probe of 1.3 s a fiftieth share asks for over a
    // minute.
    QFETCH(bool, after_a_probe);
    const DurationReader::Pace pace{DurationReader::PROBE_LIMIT, DurationReader::PROBE_SHARE,
                                    std::chrono::milliseconds(after_a_probe ? 0 : 2 * WAIT_MS),
                                    false};
    DurationReader reader(ffprobe,
                          {input("slow.wav", "probe sleep 1300\nprobe duration 1"),
                           input("next.wav", "probe duration 5")},
                          pace);
    QSignalSpy read(&reader, &DurationReader::duration_read);
    const auto started = count_started(reader);
    reader.start_reading();
    if (after_a_probe)
        QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, WAIT_MS);
    reader.stop();
    QVERIFY(reader.wait(WAIT_MS));
    const int probes = after_a_probe ? 1 : 0;
    QCOMPARE(pids().size(), probes);
    QCOMPARE(started->load(), probes);
    QCOMPARE(read.size(), probes);
}

// The running probe may end while paused; the next waits for the resume.
void TestDurationReader::no_probe_starts_while_paused()
{
    const QString go = dir->filePath(QStringLiteral("go"));
    DurationReader reader(ffprobe,
                          {input("slow.wav", "probe wait-for " + go + "\nprobe duration 1"),
                           input("next.wav", "probe duration 5")},
                          UNPACED);
    QSignalSpy read(&reader, &DurationReader::duration_read);
    reader.start_reading();
    QTRY_COMPARE_WITH_TIMEOUT(pids().size(), 1, WAIT_MS);
    reader.pause();
    QFile go_file(go);
    QVERIFY(go_file.open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, WAIT_MS);
    QVERIFY(holds_for(HOLD_WATCH_MS, [&] { return pids().size() == 1; }));
    reader.resume();
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 2, WAIT_MS);
    QCOMPARE(read.at(1), QVariantList({1, 5.0}));
    QVERIFY(reader.wait(WAIT_MS));
}

// Paused from before its start for twice its start delay, the reader starts no probe until the
// whole delay has passed after the resume: the paused time is not counted as time spent
// reading. (A lower bound only: a loaded machine makes it later, never sooner.)
void TestDurationReader::paused_time_does_not_count_towards_the_start_delay()
{
    constexpr int DELAY_MS = 1000;
    DurationReader reader(
        ffprobe, {input("a.wav", "probe duration 2")},
        {DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(DELAY_MS), false});
    QSignalSpy read(&reader, &DurationReader::duration_read);
    reader.pause();
    reader.start_reading();
    QVERIFY(holds_for(2 * DELAY_MS, [&] { return pids().isEmpty(); }));
    QElapsedTimer since_resume;
    since_resume.start();
    reader.resume();
    QTRY_COMPARE_WITH_TIMEOUT(pids().size(), 1, WAIT_MS);
    QVERIFY2(since_resume.elapsed() >= DELAY_MS * 9 / 10,
             qPrintable(QString::number(since_resume.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, WAIT_MS);
    QVERIFY(reader.wait(WAIT_MS));
}

QTEST_GUILESS_MAIN(TestDurationReader)
#include "tst_duration_reader.moc"
