// The probe of the chosen settings with the fake ffmpeg: a newer request replaces the running
// probe, whose child is killed and never answers; a probe out of time, a missing FFmpeg and a
// probe destroyed while it runs say nothing and leave no child behind.

#include "encoding/ffmpeg_path.h"
#include "encoding/settings_probe.h"
#include "files/unfinished_outputs.h"
#include "support/files.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// The columns of a QTest data table hold their values by meta-type, so the job is declared as one
// for addColumn and QFETCH.
Q_DECLARE_METATYPE(EncodingJob)

class TestSettingsProbe : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init and cleanup around each data row, not just around each test function, so no
    // row sees another's folder, pids or script. A slot ending in _data only fills the table for
    // the slot it is named after.
    void init();
    void cleanup();
    void tries_the_jobs_options_on_generated_input_data();
    void tries_the_jobs_options_on_generated_input();
    void reads_an_inputs_sound_data();
    void reads_an_inputs_sound();
    void reads_a_few_inputs_of_each_kind_first_data();
    void reads_a_few_inputs_of_each_kind_first();
    void a_newer_request_replaces_the_running_probe();
    void what_cannot_answer_says_nothing_data();
    void what_cannot_answer_says_nothing();
    void a_probe_destroyed_while_running_leaves_no_child();
    void the_probes_folder_is_recorded_while_it_lasts();

private:
    // The fake ffmpeg's pids, one a line, as each probe started it.
    QList<int> started() const;
    // Holds the pids file, the state folder and the path of the FFmpeg that is not there;
    // replaced, and so deleted, with each init.
    std::unique_ptr<QTemporaryDir> dir;
    // Path of the file that the fake ffmpeg is told of through FAKE_FFMPEG_PIDS; it does not exist
    // until a child has started.
    QString pids;
};

namespace {

// The job that the tests share and the video rows build on. Input and output stay empty, since a
// probe brings its own; the expected arguments of the "audio only" row show the 192k and 44100
// that come with it.
EncodingJob opus_settings()
{
    return audio_job({}, {}, QStringLiteral("ogg"), QStringLiteral("libopus"));
}

// A script for the fake ffmpeg, its steps parted by semicolons: two lines on stderr, then a
// failing exit. The doubled backslash leaves the \n for the fake to turn into a line end. Of all
// this the probe is expected to answer "libopus: Specified sample rate 44100 is not supported":
// the codec's name without its address, and not the general last line.
const char REFUSAL[] = "stderr [libopus @ 0x55d0] Specified sample rate 44100 is not supported\\n"
                       ";stderr Conversion failed!\\n;exit 1";

} // namespace

void TestSettingsProbe::init()
{
    // A new folder for each row means an empty list of pids, so the counts that started() gives
    // begin at zero.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    pids = dir->filePath(QStringLiteral("pids"));
    // The environment is this process's own and is passed on to the children that the probe
    // starts.
    qputenv("FAKE_FFMPEG_PIDS", pids.toLocal8Bit());
    // Set anew each time because the "no ffmpeg" row points this global at a path that does not
    // exist.
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
}

// A script left in the environment would steer the fake ffmpeg of the next test. FFMPEG_PATH needs
// no reset here, as init sets it.
void TestSettingsProbe::cleanup()
{
    qunsetenv("FAKE_FFMPEG_PIDS");
    qunsetenv("FAKE_FFMPEG_SCRIPT");
}

// Reads the file afresh on each call, so that the tests can poll it while a child starts. A file
// that is not there yet gives an empty list, not a failure.
QList<int> TestSettingsProbe::started() const
{
    QList<int> list;
    QFile file(pids);
    if (file.open(QIODevice::ReadOnly)) {
        // The line end after the last pid leaves an empty piece: "41\n42\n" splits into "41", "42"
        // and "", which would otherwise count as a pid of 0.
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                list.append(line.toInt());
        }
    }
    return list;
}

void TestSettingsProbe::tries_the_jobs_options_on_generated_input_data()
{
    QTest::addColumn<EncodingJob>("settings");
    // Between the program and the output.
    QTest::addColumn<QStringList>("arguments");

    // Every row starts alike: the input is a lavfi graph, so no file of the user's is read.
    const QStringList lavfi{"-hide_banner", "-nostdin", "-f", "lavfi", "-i"};
    QTest::newRow("audio only") << opus_settings()
                                << lavfi + QStringList{"anullsrc=r=48000:cl=stereo",
                                                       "-y",
                                                       "-vn",
                                                       "-c:a",
                                                       "libopus",
                                                       "-b:a",
                                                       "192k",
                                                       "-ar",
                                                       "44100",
                                                       "-t",
                                                       "0.2"};
    // Keeps the sound settings of the audio job, so 192k and 44100 are expected again. With
    // audio_only off, -vn goes and the graph gets a second source; the labels out0 and out1 make
    // the picture the input's first stream and the sound its second. The picture is generated
    // small, at 320x240, whatever size the job asks for with -s.
    EncodingJob video = opus_settings();
    video.format = QStringLiteral("mp4");
    video.audio_codec = QStringLiteral("aac");
    video.video_codec = QStringLiteral("libx264");
    video.video_bitrate = QStringLiteral("2000k");
    video.video_width = 1280;
    video.video_height = 720;
    video.audio_only = false;
    QTest::newRow("video") << video
                           << lavfi + QStringList{"testsrc2=size=320x240:rate=25[out0];"
                                                  "anullsrc=r=48000:cl=stereo[out1]",
                                                  "-y",
                                                  "-c:v",
                                                  "libx264",
                                                  "-b:v",
                                                  "2000k",
                                                  "-s",
                                                  "1280x720",
                                                  "-c:a",
                                                  "aac",
                                                  "-b:a",
                                                  "192k",
                                                  "-ar",
                                                  "44100",
                                                  "-t",
                                                  "0.2"};
    // No generated picture stands for a copied stream.
    EncodingJob copy = video;
    copy.format = QStringLiteral("mkv");
    copy.video_codec = QStringLiteral("copy");
    // FFmpeg cannot scale a stream it copies, so the size is cleared and no -s is expected.
    copy.video_width.reset();
    copy.video_height.reset();
    QTest::newRow("video copied") << copy
                                  << lavfi + QStringList{"anullsrc=r=48000:cl=stereo",
                                                         "-y",
                                                         "-c:v",
                                                         "copy",
                                                         "-c:a",
                                                         "aac",
                                                         "-b:a",
                                                         "192k",
                                                         "-ar",
                                                         "44100",
                                                         "-t",
                                                         "0.2"};
}

void TestSettingsProbe::tries_the_jobs_options_on_generated_input()
{
    QFETCH(EncodingJob, settings);
    QFETCH(QStringList, arguments);
    // Only the extension depends on the settings. The path is there to be compared as the last
    // argument, so its folder need not exist.
    const QString output =
        QStringLiteral("/tmp/.quillmoth-settings-Ab12Cd/probe.") + settings.format;
    QCOMPARE(probe_command(settings, output),
             QStringList{FFMPEG_PATH} + arguments + QStringList{output});
}

void TestSettingsProbe::reads_an_inputs_sound_data()
{
    QTest::addColumn<QByteArray>("printed"); // by ffprobe
    QTest::addColumn<QString>("layout");     // empty: no sound
    QTest::addColumn<int>("rate");

    QTest::newRow("7.1") << QByteArray("sample_rate=48000\nchannels=8\nchannel_layout=7.1\n")
                         << "7.1" << 48000;
    // Values are found by their key, not by their place, and the carriage return must not end up
    // in "stereo".
    QTest::newRow("any order, CRLF")
        << QByteArray("channel_layout=stereo\r\nchannels=2\r\nsample_rate=44100\r\n") << "stereo"
        << 44100;
    QTest::newRow("a named variant")
        << QByteArray("sample_rate=48000\nchannels=8\nchannel_layout=7.1(wide)\n") << "7.1(wide)"
        << 48000;
    // FFmpeg takes a count where no layout is named, as it guesses one when converting.
    QTest::newRow("unknown layout")
        << QByteArray("sample_rate=96000\nchannels=6\nchannel_layout=unknown\n") << "6c" << 96000;
    // A missing layout line is treated like an unknown layout: the count of channels stands in,
    // here 1 as "1c".
    QTest::newRow("no layout") << QByteArray("sample_rate=8000\nchannels=1\n") << "1c" << 8000;
    // It goes into a filter's options: nothing there may end them.
    QTest::newRow("a layout that would end the filter's options")
        << QByteArray("sample_rate=48000\nchannels=2\nchannel_layout=st:cl=7.1;x\n") << "2c"
        << 48000;
    QTest::newRow("no audio stream") << QByteArray() << QString() << 0;
    // A rate that is not a number leaves nothing to generate sound from, even though channels and
    // layout are good.
    QTest::newRow("no rate") << QByteArray("sample_rate=N/A\nchannels=2\nchannel_layout=stereo\n")
                             << QString() << 0;
    QTest::newRow("no channels") << QByteArray("sample_rate=44100\nchannels=0\nchannel_layout=\n")
                                 << QString() << 0;
}

void TestSettingsProbe::reads_an_inputs_sound()
{
    QFETCH(QByteArray, printed);
    QFETCH(QString, layout);
    QFETCH(int, rate);
    const std::optional<ProbeSound> sound = parse_probed_sound(printed);
    // The empty layout of a row stands for no result at all; the rate in such a row is not looked
    // at.
    QCOMPARE(sound.has_value(), !layout.isEmpty());
    if (sound) {
        QCOMPARE(sound->layout, layout);
        QCOMPARE(sound->rate, rate);
    }
}

void TestSettingsProbe::reads_a_few_inputs_of_each_kind_first_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QStringList>("read");

    // The count is written as qsizetype because a row's value must have exactly the type of its
    // column; a plain 4 would be an int.
    QTest::newRow("fewer than the count") << QStringList{"/a/1.flac", "/a/2.flac"} << qsizetype(4)
                                          << QStringList{"/a/1.flac", "/a/2.flac"};
    QTest::newRow("one album: list order")
        << QStringList{"/a/1.flac", "/a/2.flac", "/a/3.flac", "/a/4.flac"} << qsizetype(3)
        << QStringList{"/a/1.flac", "/a/2.flac", "/a/3.flac"};
    // A kind is a folder together with an extension, whose case does not matter. The first of each
    // kind is taken in list order: /a/1.flac, /b/1.flac and /a/4.WAV. /a/5.wav is of the same kind
    // as /a/4.WAV, so the fourth place goes to the earliest input left over, /a/2.flac.
    QTest::newRow("a folder or an extension of its own comes first")
        << QStringList{"/a/1.flac", "/a/2.flac", "/a/3.flac", "/b/1.flac", "/a/4.WAV", "/a/5.wav"}
        << qsizetype(4) << QStringList{"/a/1.flac", "/b/1.flac", "/a/4.WAV", "/a/2.flac"};
    QTest::newRow("more kinds than the count")
        << QStringList{"/a/1.flac", "/b/1.flac", "/c/1.flac", "/d/1.flac"} << qsizetype(2)
        << QStringList{"/a/1.flac", "/b/1.flac"};
    // Were the text after the last dot taken from the whole path, "b/1" and "b/2" would be two
    // kinds, and /a.b/2 would take the place of /a.c/3.
    QTest::newRow("a dot in a folder's name is no extension")
        << QStringList{"/a.b/1", "/a.b/2", "/a.c/3"} << qsizetype(2)
        << QStringList{"/a.b/1", "/a.c/3"};
    QTest::newRow("nothing listed") << QStringList{} << qsizetype(8) << QStringList{};
}

void TestSettingsProbe::reads_a_few_inputs_of_each_kind_first()
{
    QFETCH(QStringList, inputs);
    QFETCH(qsizetype, count);
    QFETCH(QStringList, read);
    QCOMPARE(inputs_to_read(inputs, count), read);
}

void TestSettingsProbe::a_newer_request_replaces_the_running_probe()
{
    SettingsProbe probe;
    // Every test here that runs a probe sets this to zero before its first request.
    probe.set_settle_time(0ms);
    QSignalSpy answers(&probe, &SettingsProbe::answered);
    qputenv("FAKE_FFMPEG_SCRIPT", "hang");
    probe.request(opus_settings());
    // Waits until the child has written its pid: only then is there surely a running probe to
    // replace.
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 1, WAIT_MS);
    // Taken before the second request, after which the list holds two pids.
    const int replaced = started().constFirst();

    // The child reads its script as it starts: the second probe refuses the settings.
    qputenv("FAKE_FFMPEG_SCRIPT", REFUSAL);
    probe.request(opus_settings());
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, WAIT_MS);
    QCOMPARE(answers.at(0).at(0).toString(),
             QStringLiteral("libopus: Specified sample rate 44100 is not supported"));
    // Polled, as the old child's end is not tied to the moment of the new probe's answer.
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
    // The script would refuse the settings if the fake ran after all, so the empty answer expected
    // below shows that it did not.
    QTest::newRow("no ffmpeg") << QByteArray(REFUSAL) << true;
}

// Saying nothing still means answering: the signal comes once, with an empty text, so whoever
// waits for the probe is not left waiting.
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
    // Without this wait the probe might be destroyed before its child is known, and there would be
    // no pid to check.
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 1, WAIT_MS);
    probe.reset();
    // Gone at once, not after the event loop: the program may be ending.
    QVERIFY(process_ended(started().constFirst()));
}

// The hidden folder a probe writes in is in the running program's record from before FFmpeg
// writes there until it has gone: if the program is killed mid-probe, the next start clears it
// with what FFmpeg wrote.
void TestSettingsProbe::the_probes_folder_is_recorded_while_it_lasts()
{
    const QString state = dir->filePath(QStringLiteral("state"));
    // Opened before the probe is made, and never handed to it: the probe finds the running
    // program's record by itself.
    UnfinishedOutputRecord record(state);
    QVERIFY(record.is_open());
    // Writes the output and then stays, so the folder can be looked at with a file in it while the
    // probe still runs.
    qputenv("FAKE_FFMPEG_SCRIPT", "output;hang");
    auto probe = std::make_unique<SettingsProbe>();
    probe->set_settle_time(0ms);
    probe->request(opus_settings());
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 1, WAIT_MS);

    // Four fields parted by spaces, the folder last. Its path is percent-encoded, so a space in it
    // cannot add a fifth.
    const QList<QByteArray> line = read_file(record.record_path()).trimmed().split(' ');
    QCOMPARE(line.size(), 4);
    QCOMPARE(line.at(0), QByteArray("S"));
    const QString folder = QFile::decodeName(QByteArray::fromPercentEncoding(line.at(3)));
    QVERIFY2(QFileInfo(folder).fileName().startsWith(u".quillmoth-settings-"), qPrintable(folder));
    // Polled because the pid may be written before the output is. The extension comes from the
    // job's format, ogg.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(folder).entryList(QDir::Files), QStringList{"probe.ogg"},
                              WAIT_MS);

    // The record as it stands, taken for a dead program's: the folder goes with its file.
    QVERIFY(QFile::copy(record.record_path(), state + QStringLiteral("/writing-abandoned")));
    // Works on the copy while the probe and its child are still running; the running program's own
    // record is read again below.
    QCOMPARE(clear_abandoned_records(state), QStringList());
    QVERIFY(!QFileInfo::exists(folder));

    // A probe that ends as it should takes its folder away and out of the record.
    probe.reset();
    // The folder went with the clearing above, yet the probe's end must still take its line out,
    // leaving the record empty.
    QCOMPARE(read_file(record.record_path()), QByteArray());
}

// The probe needs an event loop for its child and timers but no window, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestSettingsProbe)
#include "tst_settings_probe.moc"
