// The probe of the chosen settings with the fake ffmpeg: a newer request replaces the running
// probe, whose child is killed and never answers; a probe out of time, a missing FFmpeg and a
// probe destroyed while it runs say nothing and leave no child behind.

#include "encoding/ffmpeg_path.h"
#include "encoding/settings_probe.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

class TestSettingsProbe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void a_newer_request_replaces_the_running_probe();
    void what_cannot_answer_says_nothing_data();
    void what_cannot_answer_says_nothing();
    void a_probe_destroyed_while_running_leaves_no_child();

private:
    // The fake ffmpeg's pids, one a line, as each probe started it.
    QList<int> started() const;
    std::unique_ptr<QTemporaryDir> dir;
    QString pids;
};

namespace {

EncodingJob opus_settings()
{
    EncodingJob job{};
    job.format = QStringLiteral("ogg");
    job.audio_codec = QStringLiteral("libopus");
    job.audio_bitrate = QStringLiteral("192k");
    job.sample_rate = QStringLiteral("44100");
    job.bit_depth = QStringLiteral("16");
    job.audio_only = true;
    return job;
}

const char REFUSAL[] = "stderr [libopus @ 0x55d0] Specified sample rate 44100 is not supported\\n"
                       ";stderr Conversion failed!\\n;exit 1";

} // namespace

void TestSettingsProbe::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    pids = dir->filePath(QStringLiteral("pids"));
    qputenv("FAKE_FFMPEG_PIDS", pids.toLocal8Bit());
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
}

void TestSettingsProbe::cleanup()
{
    qunsetenv("FAKE_FFMPEG_PIDS");
    qunsetenv("FAKE_FFMPEG_SCRIPT");
}

QList<int> TestSettingsProbe::started() const
{
    QList<int> list;
    QFile file(pids);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                list.append(line.toInt());
        }
    }
    return list;
}

void TestSettingsProbe::a_newer_request_replaces_the_running_probe()
{
    SettingsProbe probe;
    probe.set_settle_time(0ms);
    QSignalSpy answers(&probe, &SettingsProbe::answered);
    qputenv("FAKE_FFMPEG_SCRIPT", "hang");
    probe.request(opus_settings());
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 1, WAIT_MS);
    const int replaced = started().constFirst();

    // The child reads its script as it starts: the second probe refuses the settings.
    qputenv("FAKE_FFMPEG_SCRIPT", REFUSAL);
    probe.request(opus_settings());
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, WAIT_MS);
    QCOMPARE(answers.at(0).at(0).toString(),
             QStringLiteral("libopus: Specified sample rate 44100 is not supported"));
    QTRY_VERIFY_WITH_TIMEOUT(process_ended(replaced), WAIT_MS);
    QCOMPARE(started().size(), 2);
    // The replaced probe, killed, never answers after it.
    QVERIFY(holds_for(300, [&] { return answers.size() == 1; }));
    QVERIFY(!probe.is_busy());
}

void TestSettingsProbe::what_cannot_answer_says_nothing_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("missing");
    QTest::newRow("out of time") << QByteArray("hang") << false;
    QTest::newRow("no ffmpeg") << QByteArray(REFUSAL) << true;
}

void TestSettingsProbe::what_cannot_answer_says_nothing()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, missing);
    if (missing)
        FFMPEG_PATH = dir->filePath(QStringLiteral("removed/ffmpeg"));
    qputenv("FAKE_FFMPEG_SCRIPT", script);
    SettingsProbe probe;
    probe.set_settle_time(0ms);
    // Out of time soon, where that is the case; otherwise far later than a missing FFmpeg is
    // told, and beyond the wait for its answer.
    probe.set_time_limit(missing ? std::chrono::milliseconds(3 * WAIT_MS) : 500ms);
    QSignalSpy answers(&probe, &SettingsProbe::answered);
    probe.request(opus_settings());
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, WAIT_MS);
    QCOMPARE(answers.at(0).at(0).toString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(no_fake_ffmpeg_alive(pids), WAIT_MS);
}

void TestSettingsProbe::a_probe_destroyed_while_running_leaves_no_child()
{
    qputenv("FAKE_FFMPEG_SCRIPT", "hang");
    auto probe = std::make_unique<SettingsProbe>();
    probe->set_settle_time(0ms);
    probe->request(opus_settings());
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 1, WAIT_MS);
    probe.reset();
    // Gone at once, not after the event loop: the program may be ending.
    QVERIFY(process_ended(started().constFirst()));
}

QTEST_GUILESS_MAIN(TestSettingsProbe)
#include "tst_settings_probe.moc"
