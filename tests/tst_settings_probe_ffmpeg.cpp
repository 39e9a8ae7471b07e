// The settings check with the real FFmpeg and ffprobe, on the listed inputs' own sound: a
// layout the encoder cannot take is said before Start, however many inputs of other sounds the
// list holds; a long list costs a few children; without an ffprobe's answer the stereo stand-in
// is tried.

#include "encoding/ffmpeg_path.h"
#include "encoding/settings_probe.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace std::chrono_literals;

class TestSettingsProbeFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void tries_the_listed_inputs_sound_data();
    void tries_the_listed_inputs_sound();
    void a_long_list_costs_a_few_children();
    void without_an_answer_from_ffprobe_the_stand_in_is_tried_data();
    void without_an_answer_from_ffprobe_the_stand_in_is_tried();

private:
    // A second of silence of the given layout and rate, made once.
    QString sound_file(const QString& layout, int rate, const QString& extension = "flac");
    // FFmpeg, and ffprobe unless `ffprobe_script` is null, in a folder of their own: each logs
    // its arguments, one run a line, and ffprobe runs the script given instead of the real one
    // where it is not empty.
    void use_logged_programs(const QByteArray& ffprobe_script);
    QStringList logged(const QString& program) const;
    // The probe's first answer to `settings`.
    QString answer(SettingsProbe& probe, const EncodingJob& settings);

    QString ffmpeg;
    QString ffprobe;
    QTemporaryDir media;
    std::unique_ptr<QTemporaryDir> programs;
};

namespace {

EncodingJob vorbis_settings()
{
    return audio_job({}, {}, QStringLiteral("ogg"), QStringLiteral("libvorbis"));
}

// FFmpeg 5.1's line for a 7.1 sound given to libvorbis.
const QString VORBIS_REFUSAL = QStringLiteral("libvorbis: encoder setup failed");

} // namespace

void TestSettingsProbeFfmpeg::initTestCase()
{
    ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffmpeg.isEmpty() || ffprobe.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(media.isValid());
}

void TestSettingsProbeFfmpeg::init()
{
    FFMPEG_PATH = ffmpeg;
}

QString TestSettingsProbeFfmpeg::sound_file(const QString& layout, int rate,
                                            const QString& extension)
{
    const QString path =
        media.filePath(QStringLiteral("%1-%2.%3").arg(layout).arg(rate).arg(extension));
    if (QFile::exists(path))
        return path;
    if (run_to_end(ffmpeg, {"-v", "error", "-nostdin", "-f", "lavfi", "-i",
                            QStringLiteral("anullsrc=r=%1:cl=%2").arg(rate).arg(layout), "-t", "1",
                            "-y", path}) != 0)
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

void TestSettingsProbeFfmpeg::use_logged_programs(const QByteArray& ffprobe_script)
{
    programs = std::make_unique<QTemporaryDir>();
    QVERIFY(programs->isValid());
    const auto write = [this](const QString& name, const QByteArray& run) {
        QFile script(programs->filePath(name));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$*\" >> '" +
                     QFile::encodeName(programs->filePath(name + QStringLiteral(".log"))) + "'\n" +
                     run + '\n');
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    };
    write(QStringLiteral("ffmpeg"), "exec '" + QFile::encodeName(ffmpeg) + "' \"$@\"");
    if (!ffprobe_script.isNull())
        write(QStringLiteral("ffprobe"), ffprobe_script.isEmpty()
                                             ? "exec '" + QFile::encodeName(ffprobe) + "' \"$@\""
                                             : ffprobe_script);
    FFMPEG_PATH = programs->filePath(QStringLiteral("ffmpeg"));
}

QStringList TestSettingsProbeFfmpeg::logged(const QString& program) const
{
    QFile log(programs->filePath(program + QStringLiteral(".log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString TestSettingsProbeFfmpeg::answer(SettingsProbe& probe, const EncodingJob& settings)
{
    QSignalSpy answers(&probe, &SettingsProbe::answered);
    probe.request(settings);
    if (!QTest::qWaitFor([&] { return !answers.isEmpty(); }, WAIT_MS))
        return QStringLiteral("(no answer)");
    return answers.constFirst().constFirst().toString();
}

void TestSettingsProbeFfmpeg::tries_the_listed_inputs_sound_data()
{
    QTest::addColumn<QStringList>("inputs"); // each "layout rate"
    QTest::addColumn<QString>("reason");

    QTest::newRow("a 7.1 FLAC") << QStringList{"7.1 48000"} << VORBIS_REFUSAL;
    QTest::newRow("a stereo FLAC") << QStringList{"stereo 44100"} << QString();
    QTest::newRow("a 5.1 FLAC") << QStringList{"5.1 48000"} << QString();
    QTest::newRow("stereo ones, then a 7.1 one")
        << QStringList{"stereo 44100", "stereo 48000", "mono 22050", "7.1 96000"} << VORBIS_REFUSAL;
    QTest::newRow("nothing listed") << QStringList{} << QString();
}

void TestSettingsProbeFfmpeg::tries_the_listed_inputs_sound()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, reason);
    QStringList listed;
    for (const QString& input : inputs)
        listed << sound_file(input.section(u' ', 0, 0), input.section(u' ', 1).toInt());

    SettingsProbe probe;
    probe.set_settle_time(0ms);
    probe.set_input_list([&] { return listed; });
    QCOMPARE(answer(probe, vorbis_settings()), reason);
    QVERIFY(!probe.is_busy());
}

// Forty inputs of one album and one of another kind: a few reads and one probe for each kind,
// and a list that changes without a new kind starts no FFmpeg.
void TestSettingsProbeFfmpeg::a_long_list_costs_a_few_children()
{
    use_logged_programs("");
    const QString album = media.filePath(QStringLiteral("album"));
    QVERIFY(QDir().mkpath(album));
    QStringList listed;
    for (int i = 0; i < 40; ++i) {
        const QString track = album + QStringLiteral("/%1.flac").arg(i, 2, 10, QChar(u'0'));
        QVERIFY(QFile::copy(sound_file(QStringLiteral("stereo"), 44100), track));
        listed << track;
    }
    // Listed last, it is read among the first: the only one of its folder and extension.
    listed << sound_file(QStringLiteral("7.1"), 48000, QStringLiteral("wav"));

    SettingsProbe probe;
    probe.set_settle_time(0ms);
    probe.set_input_list([&] { return listed; });
    QCOMPARE(answer(probe, vorbis_settings()), VORBIS_REFUSAL);
    const QStringList reads = logged(QStringLiteral("ffprobe"));
    QCOMPARE(reads.size(), SettingsProbe::MAX_READS);
    QCOMPARE(reads.filter(QStringLiteral("7.1-48000.wav")).size(), 1);
    // The album's sound first, which works, then the 7.1 one.
    QCOMPARE(logged(QStringLiteral("ffmpeg")).size(), 2);

    // The 7.1 file leaves the list: the stereo sound, already tried or not, says the
    // settings work, and nothing already read is read again.
    listed.removeLast();
    QSignalSpy answers(&probe, &SettingsProbe::answered);
    probe.inputs_changed(vorbis_settings());
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, WAIT_MS);
    QCOMPARE(answers.at(0).at(0).toString(), QString());
    QCOMPARE(logged(QStringLiteral("ffprobe")).size(), SettingsProbe::MAX_READS + 1);
    QCOMPARE(logged(QStringLiteral("ffmpeg")).size(), 2);

    // Back again, with the same settings: all of it is known, and no child starts.
    listed << sound_file(QStringLiteral("7.1"), 48000, QStringLiteral("wav"));
    probe.inputs_changed(vorbis_settings());
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, WAIT_MS);
    QCOMPARE(answers.at(1).at(0).toString(), VORBIS_REFUSAL);
    QCOMPARE(logged(QStringLiteral("ffprobe")).size(), SettingsProbe::MAX_READS + 1);
    QCOMPARE(logged(QStringLiteral("ffmpeg")).size(), 2);
}

void TestSettingsProbeFfmpeg::without_an_answer_from_ffprobe_the_stand_in_is_tried_data()
{
    QTest::addColumn<QByteArray>("ffprobe_script"); // null: no ffprobe beside FFmpeg
    QTest::addColumn<bool>("pipe");                 // listed instead of a 7.1 FLAC

    QTest::newRow("no ffprobe") << QByteArray() << false;
    QTest::newRow("ffprobe fails") << QByteArray("exit 1") << false;
    QTest::newRow("ffprobe out of time") << QByteArray("exec sleep 600") << false;
    // Listed, a named pipe is never opened: its data is the batch's.
    QTest::newRow("a named pipe listed") << QByteArray("") << true;
}

void TestSettingsProbeFfmpeg::without_an_answer_from_ffprobe_the_stand_in_is_tried()
{
    QFETCH(QByteArray, ffprobe_script);
    QFETCH(bool, pipe);
    use_logged_programs(ffprobe_script);
    QStringList listed{sound_file(QStringLiteral("7.1"), 48000)};
    if (pipe) {
        listed = QStringList{programs->filePath(QStringLiteral("sound.pipe"))};
        QCOMPARE(::mkfifo(QFile::encodeName(listed.first()).constData(), 0600), 0);
    }

    SettingsProbe probe;
    probe.set_settle_time(0ms);
    probe.set_input_list([&] { return listed; });
    // The read limit is a few seconds; the wait is well beyond it.
    QCOMPARE(answer(probe, vorbis_settings()), QString());
    const QStringList probes = logged(QStringLiteral("ffmpeg"));
    QCOMPARE(probes.size(), 1);
    QVERIFY2(probes.first().contains(u"anullsrc=r=48000:cl=stereo"), qPrintable(probes.first()));
    if (pipe)
        QCOMPARE(logged(QStringLiteral("ffprobe")), QStringList());
}

QTEST_GUILESS_MAIN(TestSettingsProbeFfmpeg)
#include "tst_settings_probe_ffmpeg.moc"
