// ReplayGain end to end through a batch with the system's real FFmpeg: sources at known levels
// (sines and noise at -10, -20 and -30 dBFS, an album of three and a loose file) into every
// output that holds the tags, read back with TagLib and set against FFmpeg's own ebur128 filter
// over each output and over each album's outputs joined end to end.

#include "batch/batch_run.h"
#include "encoding/build_command.h"
#include "encoding/encoding_job.h"
#include "encoding/ffmpeg_path.h"
#include "support/jobs.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>
#include <taglib/aifffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace {

// The sources, by folder: an album of three at different levels, and a loose file.
const QStringList ALBUM{"album/01 sine -10.flac", "album/02 noise -20.flac",
                        "album/03 sine -30.flac"};
// It sits in a folder of its own, so the tests expect its album figures to be measured over this
// one file.
const QString LOOSE = QStringLiteral("loose/noise -10.flac");
// A source that carries gain tags of its own, which the output's must replace.
const QString TAGGED = QStringLiteral("tagged/sine -20.flac");

// Gain texts are rounded to 0.01 dB and R128 gains to 1/256 dB, so the rounding alone uses up only
// a small part of this.
constexpr double TOLERANCE_DB = 0.1;

// The true asks TagLib for UTF-8, which is what fromStdString expects; Latin-1 bytes would garble
// names outside ASCII.
QString native(const TagLib::String& text)
{
    return QString::fromStdString(text.to8Bit(true));
}

bool is_gain_name(const QString& name)
{
    // The name is put in capitals before the prefix is removed, so the prefix has to be spelled in
    // capitals here. "----:com.apple.iTunes:replaygain_track_gain" is tested as
    // "REPLAYGAIN_TRACK_GAIN". Callers keep the name as the file spells it, so that two spellings
    // of one tag stay two entries.
    const QString upper = name.toUpper().remove(QStringLiteral("----:COM.APPLE.ITUNES:"));
    return upper.startsWith(u"REPLAYGAIN_") || upper.startsWith(u"R128_");
}

void add_id3v2(QMap<QString, QString>& found, TagLib::ID3v2::Tag* id3)
{
    // The callers pass null for a file without an ID3v2 tag, and nothing is added then.
    if (id3 == nullptr)
        return;
    for (TagLib::ID3v2::Frame* frame : id3->frameList("TXXX")) {
        // TagLib builds frames with the ID TXXX as this type, which the cast relies on. The first
        // field is the description, the second the value.
        const TagLib::StringList fields =
            static_cast<TagLib::ID3v2::UserTextIdentificationFrame*>(frame)->fieldList();
        // The size is tested first, since a frame may hold a description without a value.
        if (fields.size() >= 2 && is_gain_name(native(fields[0])))
            found.insert(QStringLiteral("TXXX:") + native(fields[0]), native(fields[1]));
    }
}

// Every gain tag of the file, in the format's own names ("TXXX:" before an ID3v2 frame's).
QMap<QString, QString> gain_tags(const QString& path)
{
    QMap<QString, QString> found;
    // The false leaves the audio properties unread, as only the tags are wanted.
    const TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
    if (ref.isNull())
        return found;
    // The file belongs to ref, so this pointer and the tags reached through it last only as long
    // as ref does.
    TagLib::File* file = ref.file();
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        // TagLib can hand out an ID3v2 tag object for a file that has none on disk, so the file is
        // asked first. The WAV and AIFF branches do the same.
        add_id3v2(found, mpeg->hasID3v2Tag() ? mpeg->ID3v2Tag() : nullptr);
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        add_id3v2(found, wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr);
    } else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file)) {
        add_id3v2(found, aiff->hasID3v2Tag() ? aiff->tag() : nullptr);
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        for (const auto& [name, item] : mp4->tag()->itemMap()) {
            if (is_gain_name(native(name)))
                found.insert(native(name), native(item.toStringList().front()));
        }
    } else {
        TagLib::Ogg::XiphComment* xiph = nullptr;
        // A FLAC file's tag() is a union of its several tag kinds and would fail the cast below,
        // so its Xiph comment is asked for by name. An Ogg file's tag() is the Xiph comment
        // itself. For other types the cast gives null and the result stays empty.
        if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
            xiph = flac->xiphComment();
        else
            xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag());
        if (xiph != nullptr) {
            // TagLib keeps these names in capitals whatever the file's spelling, so the expected
            // names for FLAC and Ogg are in capitals too.
            for (const auto& [name, values] : xiph->fieldListMap()) {
                if (is_gain_name(native(name)))
                    found.insert(native(name), native(values.front()));
            }
        }
    }
    return found;
}

// What FFmpeg's ebur128 filter measures over the files joined end to end: the integrated
// loudness in LUFS, and the highest sample.
struct Filtered
{
    // NAN marks a measurement that failed. It compares false with everything, so it cannot pass a
    // tolerance test by accident.
    double loudness = NAN;
    double peak = NAN;
};

// Builds one FFmpeg call that takes every file as an input, joins their sound and has the filter's
// running figures printed to standard output. For two files the graph starts
// "[0:a][1:a]concat=n=2:v=0:a=1"; a single file goes the same way with n=1.
Filtered filtered(const QStringList& files)
{
    // FFmpeg would otherwise read the terminal, and its log is held to errors.
    QStringList arguments{"-nostdin", "-v", "error"};
    QString inputs;
    for (qsizetype i = 0; i < files.size(); ++i) {
        arguments << "-i" << files[i];
        inputs += QStringLiteral("[%1:a]").arg(i);
    }
    arguments << "-filter_complex"
              << inputs + QStringLiteral("concat=n=%1:v=0:a=1,ebur128=metadata=1:peak=sample,"
                                         "ametadata=mode=print:file=-")
                              .arg(files.size())
              << "-f"
              << "null"
              << "-";
    QByteArray printed;
    // A failed run gives the default result, NAN in both fields, which the callers' isfinite
    // checks or comparisons then turn into a test failure.
    if (run_to_end(FFMPEG_PATH, arguments, nullptr, &printed) != 0)
        return {};
    Filtered result;
    // std::max(NAN, x) returns NAN, so the peak has to start from a number before the loop.
    result.peak = 0;
    for (const QByteArray& line : printed.split('\n')) {
        // The figure is printed again and again as the sound goes by, each time for all that was
        // heard so far, so the last line overwrites the earlier ones. 13 is the length of the key
        // with its equals sign.
        if (line.startsWith("lavfi.r128.I="))
            result.loudness = line.mid(13).toDouble();
        // The largest value printed is kept; 23 is the length of this key with its equals sign.
        if (line.startsWith("lavfi.r128.sample_peak="))
            result.peak = std::max(result.peak, line.mid(23).toDouble());
    }
    return result;
}

// The decibels of "-6.52 dB", NAN for anything else.
double gain_of(const QString& text)
{
    // The form is strict on purpose of the check: two decimals, a space, "dB", and no plus sign,
    // so "+1.00 dB" gives NAN. For "-6.52 dB" the last three characters are cut and -6.52 is left.
    static const QRegularExpression form(QStringLiteral("^-?\\d+\\.\\d\\d dB$"));
    return form.match(text).hasMatch() ? text.chopped(3).toDouble() : NAN;
}

// The peak as a fraction of full scale, from a text with one digit and exactly six decimals such
// as "0.988553". Anything else gives NAN, which fails the caller's comparison.
double peak_of(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d\\.\\d{6}$"));
    return form.match(text).hasMatch() ? text.toDouble() : NAN;
}

// Opus's R128 gain: a Q7.8 integer, in dB.
double r128_of(const QString& text)
{
    // Only a bare integer passes; "-1280" gives -1280 / 256 = -5 dB, while "-5.00 dB" gives NAN.
    static const QRegularExpression form(QStringLiteral("^-?\\d+$"));
    return form.match(text).hasMatch() ? text.toDouble() / 256 : NAN;
}

// The output gain of the Opus identification header, in its Q7.8 units.
int opus_header_gain(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The identification header comes at the start of the stream, so the first 4 KiB are enough to
    // find it.
    const QByteArray bytes = file.read(4096);
    const qsizetype head = bytes.indexOf("OpusHead");
    // The gain is in bytes 16 and 17 after the start of the magic text, so 18 bytes must be there.
    // The -1 returned on failure differs from the 0 that the test expects.
    if (head < 0 || head + 18 > bytes.size())
        return -1;
    // The low byte comes first, and the cast to 16 bits brings back the sign: the bytes 00 FF make
    // 0xFF00, which is -256, or -1 dB.
    return qint16(quint8(bytes[head + 16]) | quint8(bytes[head + 17]) << 8);
}

// A file's modification time in nanoseconds.
qint64 modified_ns(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The seconds are widened to 64 bits before the multiplication; the product is far beyond 32
    // bits.
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// What one batch said.
struct Ran
{
    // The last state reported for each entry, in the order of the job list; an entry that was
    // never reported stays Waiting.
    QList<FileState> states;
    // The message that came with that last state.
    QStringList messages;
    QMap<int, QStringList> notes; // by entry
    bool ended = false;           // the batch started and finished in time
};

// The notes, for a failure's message.
QString said(const QMap<int, QStringList>& notes)
{
    // One line for each entry that has notes: its index, then the notes with a bar between them.
    QStringList lines;
    for (auto entry = notes.begin(); entry != notes.end(); ++entry)
        lines << QString::number(entry.key()) + u' ' + entry.value().join(u'|');
    return lines.join(u'\n');
}

} // namespace

// Makes its sources once with FFmpeg, then has each test build jobs, run them through a real
// BatchRun and compare the tags in the outputs with a separate measurement by the ebur128 filter.
// The tests share the temporary folder and the global FFMPEG_PATH, so a test that changes the path
// must put it back. Each test writes its outputs under folder names of its own, which keeps one
// test's files from being found by another.
class TestReplayGainFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void every_output_carries_its_gains_data();
    void every_output_carries_its_gains();
    void unticked_writes_no_tag_and_runs_the_same_lists();
    void an_album_with_a_failed_file_keeps_track_tags_until_a_skip_run_completes_it_data();
    void an_album_with_a_failed_file_keeps_track_tags_until_a_skip_run_completes_it();
    void an_album_cut_short_by_a_cancel_keeps_track_tags();
    void a_skipped_output_loses_gain_tags_of_other_spellings_data();
    void a_skipped_output_loses_gain_tags_of_other_spellings();

private:
    bool make(const QString& name, const QString& source, const QStringList& extra = {});
    EncodingJob job_for(const QString& source, const QString& folder, const QString& format,
                        const QString& codec) const;
    // `on_state` hears each entry's new state as the batch makes it.
    Ran run(const QList<EncodingJob>& jobs, const BatchChoices& choices,
            const std::function<void(BatchRun&, int, FileState)>& on_state = {});

    // Holds the sources, the outputs and the wrapper script, and removes them all when the test
    // object goes.
    QTemporaryDir dir;
};

// Renders a lavfi source to a stereo 48 kHz file below dir and returns whether FFmpeg succeeded.
// The extra arguments stand between the input and the output name, so FFmpeg applies them to the
// output. An older file of that name is overwritten.
bool TestReplayGainFfmpeg::make(const QString& name, const QString& source,
                                const QStringList& extra)
{
    // FFmpeg does not create missing folders.
    QDir().mkpath(QFileInfo(dir.filePath(name)).path());
    QByteArray errors;
    if (run_to_end(FFMPEG_PATH,
                   QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", source, "-ac", "2", "-ar",
                               "48000"} +
                       extra + QStringList{dir.filePath(name)},
                   &errors) != 0) {
        // Printed here because the caller's QVERIFY would only say that make returned false.
        qWarning("%s", errors.constData());
        return false;
    }
    return true;
}

// Skipping or failing here keeps Qt Test from running the tests that follow, so they can count on
// FFmpeg and on the sources.
void TestReplayGainFfmpeg::initTestCase()
{
    // The global must be set before make is called, which runs whatever it names.
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY(dir.isValid());
    // Peaks at -10, -20 and -30 dBFS: 0.316, 0.1 and 0.0316 of full scale.
    const auto sine = [](const char* amplitude) {
        // 997 shares no factor with 48000, so the samples fall on 48000 different phases in each
        // second and the highest one comes very close to the amplitude.
        return QStringLiteral("aevalsrc=%1*sin(2*PI*997*t):s=48000:d=20").arg(amplitude);
    };
    const auto noise = [](const char* amplitude) {
        return QStringLiteral("anoisesrc=color=white:amplitude=%1:d=20:r=48000").arg(amplitude);
    };
    QVERIFY(make(ALBUM[0], sine("0.316228")));
    QVERIFY(make(ALBUM[1], noise("0.1")));
    QVERIFY(make(ALBUM[2], sine("0.0316228")));
    QVERIFY(make(LOOSE, noise("0.316228")));
    // These are figures the measured ones cannot be mistaken for: a sine at a tenth of full scale
    // has no peak of 2. The names come in both capitals and small letters and in both families, so
    // a tag left over shows up when the full list of names is compared.
    QVERIFY(make(TAGGED, sine("0.1"),
                 {"-metadata", "REPLAYGAIN_TRACK_GAIN=+9.99 dB", "-metadata",
                  "REPLAYGAIN_ALBUM_GAIN=+9.99 dB", "-metadata", "replaygain_track_peak=2.000000",
                  "-metadata", "R128_TRACK_GAIN=999"}));
}

// Keeps the source's folder name in the output path, so files of one album stay in one folder.
// "album/01 sine -10.flac" with the folder "out-mp3" and the format "mp3" becomes
// "out-mp3/album/01 sine -10.mp3".
EncodingJob TestReplayGainFfmpeg::job_for(const QString& source, const QString& folder,
                                          const QString& format, const QString& codec) const
{
    const QFileInfo input(dir.filePath(source));
    return audio_job(
        input.filePath(),
        dir.filePath(QStringLiteral("%1/%2/%3.%4")
                         .arg(folder, input.dir().dirName(), input.completeBaseName(), format)),
        format, codec, QStringLiteral("48000"));
}

// Runs one batch to its end, collecting what its signals say, and returns the record. The batch is
// declared after the record it writes to, so it is destroyed first and no signal can reach a
// record that is gone.
Ran TestReplayGainFfmpeg::run(const QList<EncodingJob>& jobs, const BatchChoices& choices,
                              const std::function<void(BatchRun&, int, FileState)>& on_state)
{
    for (const EncodingJob& job : jobs)
        QDir().mkpath(QFileInfo(job.output_file).path());
    Ran ran;
    // Both lists get their full length before the start, since the handlers below assign by index.
    ran.states.fill(FileState::Waiting, jobs.size());
    ran.messages.resize(jobs.size());
    BatchRun batch(
        jobs, choices, nullptr, [] { return true; }, BatchRun::Pace());
    // The entry in the map is made by its first note, so an entry without notes has no key; tests
    // rely on that when they look at contains or keys.
    connect(&batch, &BatchRun::file_note, this,
            [&ran](int index, const QString& note) { ran.notes[index] << note; });
    connect(&batch, &BatchRun::file_state_changed, this,
            [&](int index, FileState state, const QString& message, const QString&) {
                // Recorded before on_state is called: that callback may cancel the batch, and a
                // state set by the cancel must not be overwritten by this older one.
                ran.states[index] = state;
                ran.messages[index] = message;
                if (on_state)
                    on_state(batch, index, state);
            });
    // The spy has to be connected before the start so that the end cannot be missed. A batch that
    // refuses to start is not waited for, and one that takes longer than WAIT_MS leaves ended
    // false.
    QSignalSpy finished(&batch, &BatchRun::finished);
    ran.ended = batch.start() && finished.wait(WAIT_MS);
    return ran;
}

void TestReplayGainFfmpeg::every_output_carries_its_gains_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("kind"); // "replaygain", "r128" (Opus) or "none"
    QTest::addColumn<bool>("keep");    // "Keep cover art, tags and dates" ticked too
    QTest::addColumn<int>("at_once");
    const struct
    {
        const char* name;
        const char* format;
        const char* codec;
        // The kind follows the codec and not the container: ogg appears twice, once with each
        // family of tags.
        const char* kind;
    } outputs[] = {
        {"mp3", "mp3", "mp3", "replaygain"},
        {"flac", "flac", "flac", "replaygain"},
        {"ogg", "ogg", "libvorbis", "replaygain"},
        {"ogg with libopus", "ogg", "libopus", "r128"},
        {"opus", "opus", "libopus", "r128"},
        {"m4a", "m4a", "aac", "replaygain"},
        {"wav", "wav", "pcm_s16le", "replaygain"},
        {"aiff", "aiff", "pcm_s16be", "replaygain"},
        {"mkv", "mkv", "aac", "none"},
    };
    // Two rows for each output, 18 in all. The second also converts three files at once, so the
    // tags are checked with files finishing side by side as well as one by one.
    for (const auto& output : outputs) {
        for (const bool keep : {false, true}) {
            QTest::addRow("%s%s", output.name, keep ? ", metadata kept" : "")
                << QString::fromLatin1(output.format) << QString::fromLatin1(output.codec)
                << QString::fromLatin1(output.kind) << keep << (keep ? 3 : 1);
        }
    }
}

// Converts all five sources in one batch, then checks states, notes and dates before the tags.
// Gains are expected to be the reference minus the loudness FFmpeg measures, with -18 LUFS as the
// reference for ReplayGain and -23 LUFS for R128.
void TestReplayGainFfmpeg::every_output_carries_its_gains()
{
    QFETCH(QString, format);
    QFETCH(QString, codec);
    QFETCH(QString, kind);
    QFETCH(bool, keep);
    QFETCH(int, at_once);

    // The row's name makes the folder unique: "mp3, metadata kept" becomes
    // "out-mp3,-metadata-kept", so no row meets the outputs of another.
    const QString folder =
        QStringLiteral("out-%1").arg(QTest::currentDataTag()).replace(u' ', u'-');
    QList<EncodingJob> jobs;
    // The order matters, as the album lists further down refer to these jobs by index: 0 to 2 the
    // album, 3 the loose file, 4 the tagged one.
    for (const QString& source : ALBUM + QStringList{LOOSE, TAGGED})
        jobs << job_for(source, folder, format, codec);
    BatchChoices choices;
    choices.keep_metadata = keep;
    choices.files_at_once = at_once;
    choices.replaygain = true;
    const Ran ran = run(jobs, choices);
    QVERIFY2(ran.ended, "the batch did not start or did not finish");
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        QCOMPARE(ran.states[i], FileState::Converted);
        // The result stays as it is without the box; what could not be written goes beside it.
        QCOMPARE(ran.messages[i], QStringLiteral("Success"));
    }

    if (kind == u"none") {
        // Every entry gets the note, though its conversion counts as a success.
        for (qsizetype i = 0; i < jobs.size(); ++i) {
            QCOMPARE(
                ran.notes.value(int(i)),
                QStringList{
                    QStringLiteral("ReplayGain not written: %1 files cannot hold it").arg(format)});
        }
        return;
    }
    QVERIFY2(ran.notes.isEmpty(), qPrintable(said(ran.notes)));
    // Kept, the input's time outlasts the tags written after it, the album's included.
    if (keep) {
        for (const EncodingJob& job : jobs)
            QCOMPARE(modified_ns(job.output_file), modified_ns(job.input_file));
    }
    const bool mp4 = format == u"m4a";
    const bool id3 = format == u"mp3" || format == u"wav" || format == u"aiff";
    // Gives a tag's name as gain_tags returns it for this format. REPLAYGAIN_TRACK_GAIN becomes
    // "----:com.apple.iTunes:replaygain_track_gain" for m4a, gets "TXXX:" in front for mp3, wav
    // and aiff, and stays as it is for flac and ogg.
    const auto name = [&](const char* upper) {
        const QString text = QString::fromLatin1(upper);
        if (mp4)
            return QStringLiteral("----:com.apple.iTunes:") + text.toLower();
        return id3 ? QStringLiteral("TXXX:") + text : text;
    };
    // Each album's outputs in list order: the three of album/, the loose file and the tagged
    // one, each an album of its own.
    const QList<QList<int>> albums{{0, 1, 2}, {3}, {4}};
    for (const QList<int>& album : albums) {
        QStringList outputs;
        for (const int i : album)
            outputs << jobs[i].output_file;
        // Album loudness has to be measured over the joined sound. The filter gates quiet blocks
        // and averages energy, so the mean of the three tracks' figures would not match. The
        // outputs are measured, not the sources, so that what the encoder changed is counted.
        const Filtered whole = filtered(outputs);
        // Stops here when FFmpeg could not measure, instead of failing later on a comparison with
        // NAN.
        QVERIFY(std::isfinite(whole.loudness));
        for (const int i : album) {
            const QString output = jobs[i].output_file;
            const Filtered alone = filtered({output});
            QVERIFY(std::isfinite(alone.loudness));
            const QMap<QString, QString> tags = gain_tags(output);
            if (kind == u"r128") {
                // QMap gives its keys sorted, so the album's name comes first. Comparing the whole
                // list also shows that no REPLAYGAIN_ tag was carried over from the tagged source.
                QCOMPARE(tags.keys(), (QStringList{"R128_ALBUM_GAIN", "R128_TRACK_GAIN"}));
                // At -18 LUFS, for example, the gain is -23 + 18 = -5 dB, stored as -1280.
                QVERIFY2(
                    std::abs(r128_of(tags["R128_TRACK_GAIN"]) - (-23 - alone.loudness)) <=
                        TOLERANCE_DB,
                    qPrintable(tags["R128_TRACK_GAIN"] + u' ' + QString::number(alone.loudness)));
                QVERIFY2(
                    std::abs(r128_of(tags["R128_ALBUM_GAIN"]) - (-23 - whole.loudness)) <=
                        TOLERANCE_DB,
                    qPrintable(tags["R128_ALBUM_GAIN"] + u' ' + QString::number(whole.loudness)));
                // Decoders apply the header's gain themselves, so a value here would come on top
                // of the one in the tags.
                QCOMPARE(opus_header_gain(output), 0);
                continue;
            }
            QStringList names{name("REPLAYGAIN_ALBUM_GAIN"), name("REPLAYGAIN_ALBUM_PEAK"),
                              name("REPLAYGAIN_TRACK_GAIN"), name("REPLAYGAIN_TRACK_PEAK")};
            // Sorted to match the order in which QMap returns its keys.
            names.sort();
            QCOMPARE(tags.keys(), names);
            const QString track_gain = tags[name("REPLAYGAIN_TRACK_GAIN")];
            const QString album_gain = tags[name("REPLAYGAIN_ALBUM_GAIN")];
            // An output at -30 LUFS, for example, must carry "12.00 dB".
            QVERIFY2(std::abs(gain_of(track_gain) - (-18 - alone.loudness)) <= TOLERANCE_DB,
                     qPrintable(track_gain + u' ' + QString::number(alone.loudness)));
            QVERIFY2(std::abs(gain_of(album_gain) - (-18 - whole.loudness)) <= TOLERANCE_DB,
                     qPrintable(album_gain + u' ' + QString::number(whole.loudness)));
            // The filter gives its peaks to three decimals.
            const QString track_peak = tags[name("REPLAYGAIN_TRACK_PEAK")];
            const QString album_peak = tags[name("REPLAYGAIN_ALBUM_PEAK")];
            QVERIFY2(std::abs(peak_of(track_peak) - alone.peak) <= 0.001,
                     qPrintable(track_peak + u' ' + QString::number(alone.peak)));
            // The album's peak is the highest sample in any of its files, so all three files carry
            // the same value.
            QVERIFY2(std::abs(peak_of(album_peak) - whole.peak) <= 0.001,
                     qPrintable(album_peak + u' ' + QString::number(whole.peak)));
        }
    }
}

// Runs an album with default choices through a script that records FFmpeg's arguments, then
// compares the record with what build_command gives. This shows that no further FFmpeg run and no
// further argument comes in while ReplayGain is off.
void TestReplayGainFfmpeg::unticked_writes_no_tag_and_runs_the_same_lists()
{
    // A copy of FFmpeg that writes down each list it is given, then runs the real one.
    const QString real = FFMPEG_PATH;
    const QString record = dir.filePath("record");
    const QString wrapper = dir.filePath("bin/ffmpeg");
    QVERIFY(QDir().mkpath(dir.filePath("bin")));
    {
        // The block closes the script before it is run: its text must be on disk, and Linux can
        // refuse to execute a file still open for writing.
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // "$*" puts all arguments on one line of the record, while "$@" hands them on unchanged,
        // spaces included. With exec the real FFmpeg takes the shell's place, so its exit status
        // and any signal sent to it are its own.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + QFile::encodeName(record) +
                     "'\nexec '" + QFile::encodeName(real) + "' \"$@\"\n");
    }
    QVERIFY(QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    FFMPEG_PATH = wrapper;
    QList<EncodingJob> jobs;
    for (const QString& source : ALBUM)
        jobs << job_for(source, QStringLiteral("unticked"), "mp3", "mp3");
    const Ran ran = run(jobs, BatchChoices());
    // Restored before the first check, because a failing QVERIFY returns at once and would leave
    // the wrapper in place for the later tests.
    FFMPEG_PATH = real;
    QVERIFY2(ran.ended, "the batch did not start or did not finish");
    QFile lines(record);
    QVERIFY(lines.open(QIODevice::ReadOnly));
    const QStringList ran_lists =
        QString::fromUtf8(lines.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One line for each job means that FFmpeg was started once per file, with no extra run to
    // measure.
    QCOMPARE(ran_lists.size(), jobs.size());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        QCOMPARE(ran.states[i], FileState::Converted);
        QVERIFY2(ran.notes.isEmpty(), qPrintable(said(ran.notes)));
        // The list as built, but for the hidden file written in the output's place.
        QStringList expected = build_command(jobs[i]).mid(1);
        // The last argument is the output path, which differs from the one the batch used, so the
        // rest is compared as the beginning of the recorded line. Lines and jobs are paired by
        // index, which needs the files to start in list order.
        expected.removeLast();
        QVERIFY2(ran_lists[i].startsWith(expected.join(u' ') + u' '), qPrintable(ran_lists[i]));
        QCOMPARE(gain_tags(jobs[i].output_file), (QMap<QString, QString>()));
    }
}

void TestReplayGainFfmpeg::
    an_album_with_a_failed_file_keeps_track_tags_until_a_skip_run_completes_it_data()
{
    // With three at once, the broken file can fail while the others of its album are still being
    // converted.
    QTest::addColumn<int>("at_once");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("three at once") << 3;
}

// Runs the same jobs twice. The first run has an unreadable file in the middle of the album and
// must leave the others with track tags only. The second, with that file repaired, converts it
// alone and must still write album tags into the two outputs it skips.
void TestReplayGainFfmpeg::
    an_album_with_a_failed_file_keeps_track_tags_until_a_skip_run_completes_it()
{
    QFETCH(int, at_once);
    // Each row gets its own album folder, so the outputs of the first row are not there when the
    // second begins.
    const QString album = QStringLiteral("mend-%1").arg(at_once);
    const QStringList sources{album + "/01.flac", album + "/02.flac", album + "/03.flac"};
    QVERIFY(QDir().mkpath(dir.filePath(album)));
    QVERIFY(QFile::copy(dir.filePath(ALBUM[0]), dir.filePath(sources[0])));
    QVERIFY(QFile::copy(dir.filePath(ALBUM[2]), dir.filePath(sources[2])));
    {
        // Closed at the end of the block, so the text is on disk before the batch reads it.
        QFile broken(dir.filePath(sources[1]));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a flac file\n");
    }
    QList<EncodingJob> jobs;
    for (const QString& source : sources)
        jobs << job_for(source, QStringLiteral("mended"), "mp3", "mp3");
    BatchChoices choices;
    choices.replaygain = true;
    choices.files_at_once = at_once;
    Ran ran = run(jobs, choices);
    QVERIFY2(ran.ended, "the batch did not start or did not finish");
    QCOMPARE(ran.states,
             (QList<FileState>{FileState::Converted, FileState::Failed, FileState::Converted}));
    const QStringList why{QStringLiteral("Album gain not written: a file of this album failed")};
    QCOMPARE(ran.notes.value(0), why);
    QCOMPARE(ran.notes.value(2), why);
    // The failed file gets no note; its state tells enough.
    QVERIFY(!ran.notes.contains(1));
    for (const int i : {0, 2}) {
        const QMap<QString, QString> tags = gain_tags(jobs[i].output_file);
        // The full list of names is compared, so an album tag written too early would fail here.
        QCOMPARE(tags.keys(),
                 (QStringList{"TXXX:REPLAYGAIN_TRACK_GAIN", "TXXX:REPLAYGAIN_TRACK_PEAK"}));
    }

    // Mended, the album is completed by a run that skips what is there.
    QVERIFY(QFile::remove(dir.filePath(sources[1])));
    // QFile::copy does not overwrite, which is why the broken file is removed first.
    QVERIFY(QFile::copy(dir.filePath(ALBUM[1]), dir.filePath(sources[1])));
    // Outputs 0 and 2 exist from the first run and are skipped; only the one that failed is
    // converted.
    choices.existing_outputs = ExistingOutputs::Skip;
    ran = run(jobs, choices);
    QVERIFY2(ran.ended, "the batch did not start or did not finish");
    QCOMPARE(ran.states,
             (QList<FileState>{FileState::Skipped, FileState::Converted, FileState::Skipped}));
    QVERIFY2(ran.notes.isEmpty(), qPrintable(said(ran.notes)));
    const Filtered whole =
        filtered({jobs[0].output_file, jobs[1].output_file, jobs[2].output_file});
    for (const EncodingJob& job : jobs) {
        const QMap<QString, QString> tags = gain_tags(job.output_file);
        // Two track tags and two album tags, in the skipped outputs as well as in the new one.
        QCOMPARE(tags.size(), 4);
        const Filtered alone = filtered({job.output_file});
        QVERIFY(std::abs(gain_of(tags["TXXX:REPLAYGAIN_TRACK_GAIN"]) - (-18 - alone.loudness)) <=
                TOLERANCE_DB);
        QVERIFY2(std::abs(gain_of(tags["TXXX:REPLAYGAIN_ALBUM_GAIN"]) - (-18 - whole.loudness)) <=
                     TOLERANCE_DB,
                 qPrintable(tags["TXXX:REPLAYGAIN_ALBUM_GAIN"]));
    }
}

// Cancels from inside the state handler as the second file starts. The first file is done by then
// and keeps its track tags, but its album can no longer be measured as a whole.
void TestReplayGainFfmpeg::an_album_cut_short_by_a_cancel_keeps_track_tags()
{
    // The second file is long enough that the cancel, made as it starts, finds it running.
    const QStringList sources{"cut/01.flac", "cut/02 long.flac", "cut/03.flac"};
    QVERIFY(make(sources[0], QStringLiteral("aevalsrc=0.316228*sin(2*PI*997*t):s=48000:d=5")));
    QVERIFY(make(sources[1], QStringLiteral("aevalsrc=0.1*sin(2*PI*440*t):s=48000:d=600")));
    QVERIFY(make(sources[2], QStringLiteral("aevalsrc=0.1*sin(2*PI*997*t):s=48000:d=5")));
    QList<EncodingJob> jobs;
    for (const QString& source : sources)
        jobs << job_for(source, QStringLiteral("cut-out"), "mp3", "mp3");
    BatchChoices choices;
    choices.replaygain = true;
    const Ran ran = run(jobs, choices, [](BatchRun& batch, int index, FileState state) {
        // The expected states need the files to run one at a time: the first finished, the second
        // stopped midway, the third never started.
        if (index == 1 && state == FileState::Converting)
            batch.cancel();
    });
    QVERIFY2(ran.ended, "the batch did not start or did not finish");
    QCOMPARE(ran.states, (QList<FileState>{FileState::Converted, FileState::Cancelled,
                                           FileState::NotConverted}));
    // Only the converted file has a note; the cancelled one and the one not started have no output
    // to speak of.
    QCOMPARE(ran.notes.keys(), QList<int>{0});
    QCOMPARE(ran.notes.value(0),
             QStringList{QStringLiteral(
                 "Album gain not written: the batch was cancelled before this album was done")});
    QCOMPARE(gain_tags(jobs[0].output_file).keys(),
             (QStringList{"TXXX:REPLAYGAIN_TRACK_GAIN", "TXXX:REPLAYGAIN_TRACK_PEAK"}));
}

void TestReplayGainFfmpeg::a_skipped_output_loses_gain_tags_of_other_spellings_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    // The two rows go through the two branches below, one for each way of planting foreign tags.
    QTest::newRow("mp3") << "mp3"
                         << "mp3";
    QTest::newRow("m4a") << "m4a"
                         << "aac";
}

// An output that another scanner tagged, in spellings of its own, keeps only the new tags once
// a run that skips it completes its album.
void TestReplayGainFfmpeg::a_skipped_output_loses_gain_tags_of_other_spellings()
{
    QFETCH(QString, format);
    QFETCH(QString, codec);
    const QString album = QStringLiteral("others-") + format;
    const QStringList sources{album + "/01.flac", album + "/02.flac"};
    QVERIFY(QDir().mkpath(dir.filePath(album)));
    QVERIFY(QFile::copy(dir.filePath(ALBUM[0]), dir.filePath(sources[0])));
    QVERIFY(QFile::copy(dir.filePath(ALBUM[1]), dir.filePath(sources[1])));
    // Both outputs go to the same folder and come from the same one, so they form one album
    // although only the first is converted at the start.
    const EncodingJob first = job_for(sources[0], QStringLiteral("others-out"), format, codec);
    const EncodingJob second = job_for(sources[1], QStringLiteral("others-out"), format, codec);
    const Ran first_ran = run({first}, BatchChoices());
    QVERIFY2(first_ran.ended, "the batch did not start or did not finish");
    QCOMPARE(first_ran.states, QList<FileState>{FileState::Converted});
    {
        // The block ends the TagLib handle before the file is read again and given to the batch.
        const TagLib::FileRef ref(QFile::encodeName(first.output_file).constData(), false);
        QVERIFY(!ref.isNull());
        if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file())) {
            for (const char* name : {"replaygain_track_gain", "replaygain_album_peak"}) {
                // addFrame takes ownership of the frame, so it is not deleted here. The true given
                // to ID3v2Tag creates the tag if the file has none.
                auto* frame =
                    new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
                // Small letters, where the batch writes capitals. To ID3v2 these are different
                // descriptions, so writing the new frame does not by itself replace this one.
                frame->setDescription(name);
                frame->setText("+1.00 dB");
                mpeg->ID3v2Tag(true)->addFrame(frame);
            }
        } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(ref.file())) {
            // The reverse of the mp3 case: capitals where the batch writes small letters, and an
            // R128 name that it does not write to m4a at all.
            for (const char* name : {"----:com.apple.iTunes:REPLAYGAIN_TRACK_GAIN",
                                     "----:com.apple.iTunes:R128_TRACK_GAIN"})
                mp4->tag()->setItem(name, TagLib::MP4::Item(TagLib::StringList("1")));
        }
        QVERIFY(ref.file()->save());
    }
    // Makes sure that both foreign tags were really stored; without them the last check would
    // prove nothing.
    QCOMPARE(gain_tags(first.output_file).size(), 2);

    BatchChoices choices;
    choices.replaygain = true;
    choices.existing_outputs = ExistingOutputs::Skip;
    const Ran ran = run({first, second}, choices);
    QVERIFY2(ran.ended, "the batch did not start or did not finish");
    QCOMPARE(ran.states, (QList<FileState>{FileState::Skipped, FileState::Converted}));
    QStringList names;
    for (const char* name : {"REPLAYGAIN_ALBUM_GAIN", "REPLAYGAIN_ALBUM_PEAK",
                             "REPLAYGAIN_TRACK_GAIN", "REPLAYGAIN_TRACK_PEAK"}) {
        // The names are listed in alphabetical order already, as QMap's keys will be.
        names << (format == u"mp3" ? QStringLiteral("TXXX:") + name
                                   : QStringLiteral("----:com.apple.iTunes:") +
                                         QString::fromLatin1(name).toLower());
    }
    // Exactly the four new names: a foreign spelling left behind would make the list longer.
    QCOMPARE(gain_tags(first.output_file).keys(), names);
}

// Gives a core application without a GUI, whose event loop the batch's signals and the spy's wait
// need.
QTEST_GUILESS_MAIN(TestReplayGainFfmpeg)
#include "tst_replaygain_ffmpeg.moc"
