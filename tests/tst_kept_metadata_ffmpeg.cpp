// "Keep cover art, tags and dates" end to end through the worker with the system's real FFmpeg:
// tagged sources with covers, Ogg sources with their tags on the stream, a camera clip with its
// recording date and a film, each into every output the table names, read back with ffprobe and,
// where it writes them, with TagLib.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/fileref.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

namespace {

// The tags every source but the camera clip carries, as ffprobe names them.
const QMap<QString, QString> TAGS{
    {"title", "Song"},   {"artist", "Band"}, {"album", "Record"}, {"album_artist", "Various"},
    {"track", "3"},      {"disc", "1"},      {"date", "2019"},    {"genre", "Folk"},
    {"comment", "Kept"},
};
const QString CREATED = QStringLiteral("2021-06-05T10:20:30.000000Z");
// The tags that FFmpeg's muxers do not carry, which TagLib adds to the tagged sources: a second
// artist (an ID3v2 or MP4 list, two Vorbis comments) and a MusicBrainz id (an ID3v2 UFID frame).
const QStringList ARTISTS{"Band", "Second"};
const QString TRACK_ID = QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001");
// The file type fields of an MP4 or QuickTime source and its tracks' handler and vendor, which
// describe that file only.
const QStringList CONTAINER_FIELDS{"major_brand", "minor_version", "compatible_brands",
                                   "handler_name", "vendor_id"};
// Every source's modification time, with nanoseconds that a copy to the millisecond would lose.
constexpr timespec SOURCE_TIME{1'577'934'245, 123'456'789};

// What ffprobe reads of one file.
struct Probed
{
    QMap<QString, QString> tags; // the file's and its audio stream's, keys in ffprobe's names
    QByteArray cover;            // the attached picture's bytes, empty when there is none
    int cover_count = 0;
    int video_tracks = 0; // video streams that are not attached pictures
};

QString key_of(const QString& key)
{
    // Vorbis comments keep their own names where FFmpeg has no generic one.
    static const QMap<QString, QString> ALIASES{{"albumartist", "album_artist"},
                                                {"tracknumber", "track"},
                                                {"discnumber", "disc"},
                                                {"encodedby", "encoded_by"},
                                                {"description", "comment"}};
    const QString lower = key.toLower();
    return ALIASES.value(lower, lower);
}

QByteArray output_of(const QStringList& arguments, const QString& program)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(WAIT_MS) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

Probed probe(const QString& file)
{
    Probed probed;
    const QJsonObject info =
        QJsonDocument::fromJson(
            output_of({"-v", "error", "-show_format", "-show_streams", "-of", "json", file},
                      QStringLiteral("ffprobe")))
            .object();
    const auto add_tags = [&](const QJsonObject& tags) {
        for (auto tag = tags.begin(); tag != tags.end(); ++tag)
            probed.tags.insert(key_of(tag.key()), tag.value().toString());
    };
    add_tags(info.value("format").toObject().value("tags").toObject());
    for (const QJsonValue& value : info.value("streams").toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value("codec_type").toString();
        if (type == u"audio")
            add_tags(stream.value("tags").toObject());
        if (type != u"video")
            continue;
        if (stream.value("disposition").toObject().value("attached_pic").toInt() == 0) {
            ++probed.video_tracks;
            continue;
        }
        if (probed.cover_count++ == 0)
            probed.cover = output_of({"-v", "error", "-i", file, "-map",
                                      QStringLiteral("0:%1").arg(stream.value("index").toInt()),
                                      "-c", "copy", "-f", "data", "-"},
                                     FFMPEG_PATH);
    }
    return probed;
}

// The tags as TagLib reads them, keys in ffprobe's names; empty where TagLib reads no tags.
QMap<QString, QStringList> tags_read_by_taglib(const QString& file)
{
    QMap<QString, QStringList> tags;
    const TagLib::FileRef ref(QFile::encodeName(file).constData(), false);
    if (ref.isNull())
        return tags;
    for (const auto& [key, values] : ref.file()->properties()) {
        // TagLib's COMMENT comes before the DESCRIPTION that FFmpeg names a Vorbis comment.
        const QString name = key_of(QString::fromStdString(key.to8Bit(true)));
        if (tags.contains(name))
            continue;
        QStringList& kept = tags[name];
        for (const TagLib::String& value : values) {
            QString text = QString::fromStdString(value.to8Bit(true)).section(u'/', 0, 0);
            // TagLib reads an ID3v2 time stamp's "T" as a blank.
            if (name == u"date" && text.size() > 10 && text.at(10) == u' ')
                text[10] = u'T';
            kept << text;
        }
    }
    return tags;
}

// Gives `file` the tags that FFmpeg cannot write.
bool add_what_ffmpeg_cannot_write(const QString& file)
{
    TagLib::FileRef ref(QFile::encodeName(file).constData(), false);
    if (ref.isNull())
        return false;
    TagLib::PropertyMap tags = ref.file()->properties();
    TagLib::StringList artists;
    for (const QString& artist : ARTISTS)
        artists.append(TagLib::String(artist.toStdString()));
    tags.replace("ARTIST", artists);
    tags.replace("MUSICBRAINZ_TRACKID", TagLib::String(TRACK_ID.toStdString()));
    ref.file()->setProperties(tags);
    // TagLib's default would add an ID3v1 tag, whose comment it then copies back as a second one.
    auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file());
    return mpeg != nullptr ? mpeg->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers)
                           : ref.save();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

timespec modified(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return info.st_mtim;
}

using Tags = QMap<QString, QString>;
using TagLists = QMap<QString, QStringList>;

} // namespace

class TestKeptMetadataFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keeps_what_the_output_holds_data();
    void keeps_what_the_output_holds();
    void a_kept_output_is_up_to_date_for_overwrite_if_older();

private:
    bool make(const QString& name, const QStringList& arguments);
    EncodingJob job_for(const QString& source, const QString& format, const QString& audio_codec,
                        bool video) const;

    QTemporaryDir dir;
};

bool TestKeptMetadataFfmpeg::make(const QString& name, const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setWorkingDirectory(dir.path());
    ffmpeg.start(FFMPEG_PATH, QStringList{"-v", "error", "-y"} + arguments + QStringList{name});
    if (!ffmpeg.waitForFinished(WAIT_MS) || ffmpeg.exitCode() != 0) {
        qWarning("%s", ffmpeg.readAllStandardError().constData());
        return false;
    }
    const timespec times[2] = {SOURCE_TIME, SOURCE_TIME};
    return ::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(name)).constData(), times, 0) == 0;
}

void TestKeptMetadataFfmpeg::initTestCase()
{
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty() || QStandardPaths::findExecutable("ffprobe").isEmpty())
        QSKIP("ffmpeg and ffprobe are not installed");
    QVERIFY(dir.isValid());
    QStringList tags;
    for (auto tag = TAGS.begin(); tag != TAGS.end(); ++tag)
        tags << "-metadata" << tag.key() + u'=' + tag.value();
    const QStringList sound{"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5"};
    const QStringList film{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.5"};
    const auto with_cover = [&](const QString& cover) {
        return sound + QStringList{"-i",   cover,  "-map",           "0",           "-map", "1",
                                   "-c:v", "copy", "-disposition:v", "attached_pic"};
    };
    QVERIFY(make("cover.png", {"-f", "lavfi", "-i", "testsrc=size=64x64", "-frames:v", "1"}));
    QVERIFY(make("cover.jpg", {"-f", "lavfi", "-i", "testsrc=size=64x64", "-frames:v", "1"}));
    QVERIFY(make("tagged.flac", with_cover("cover.png") + tags));
    QVERIFY(
        make("tagged.mp3", with_cover("cover.jpg") + tags + QStringList{"-id3v2_version", "3"}));
    QVERIFY(make("tagged.m4a", with_cover("cover.jpg") + QStringList{"-c:a", "aac"} + tags));
    QVERIFY(make("tagged.ogg", sound + QStringList{"-c:a", "libvorbis"} + tags));
    QVERIFY(make("tagged.opus", sound + QStringList{"-c:a", "libopus"} + tags));
    QVERIFY(make("camera.mov", film + sound +
                                   QStringList{"-c:v", "libx264", "-c:a", "aac", "-metadata",
                                               "creation_time=" + CREATED}));
    // A clip and a film with date tags of their own, which their creation time does not
    // replace; TagLib reads no QuickTime file.
    QVERIFY(make("dated.mov",
                 film + sound +
                     QStringList{"-c:v", "libx264", "-c:a", "aac", "-metadata",
                                 "creation_time=" + CREATED, "-metadata", "date=" + TAGS["date"]}));
    QVERIFY(make("film.mp4", film + sound +
                                 QStringList{"-c:v", "libx264", "-c:a", "aac", "-metadata",
                                             "creation_time=" + CREATED} +
                                 tags));
    for (const char* tagged :
         {"tagged.flac", "tagged.mp3", "tagged.m4a", "tagged.ogg", "tagged.opus", "film.mp4"}) {
        const QString path = dir.filePath(tagged);
        QVERIFY2(add_what_ffmpeg_cannot_write(path), tagged);
        const timespec times[2] = {SOURCE_TIME, SOURCE_TIME};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
}

EncodingJob TestKeptMetadataFfmpeg::job_for(const QString& source, const QString& format,
                                            const QString& audio_codec, bool video) const
{
    return EncodingJob{dir.filePath(source),
                       dir.filePath(QStringLiteral("out/%1.%2").arg(source, format)),
                       format,
                       audio_codec,
                       video ? std::optional(QStringLiteral("libx264")) : std::nullopt,
                       QStringLiteral("192k"),
                       QStringLiteral("48000"),
                       QStringLiteral("16"),
                       video ? std::optional(QStringLiteral("2000k")) : std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       !video};
}

void TestKeptMetadataFfmpeg::keeps_what_the_output_holds_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("audio_codec");
    QTest::addColumn<bool>("video");    // a video job; otherwise audio only
    QTest::addColumn<QString>("cover"); // the picture the output carries, or none
    QTest::addColumn<Tags>("probed");   // what ffprobe reads of the tags
    QTest::addColumn<TagLists>("kept"); // what TagLib reads of them, where TagLib writes them
    QTest::addColumn<bool>("created");  // whether it carries the recording date
    QTest::addColumn<QString>("note");  // what the entry's tooltip adds

    const QStringList all = TAGS.keys();
    // What FFmpeg reads of RIFF INFO; TagLib's ID3v2 chunk beside it holds all.
    QStringList riff = all;
    riff.removeAll("album_artist");
    riff.removeAll("disc");
    const struct
    {
        const char* format;
        const char* codec;
        bool holds_cover;
        QStringList probed;
    } outputs[] = {
        {"mp3", "mp3", true, all},         {"m4a", "aac", true, all},
        {"flac", "flac", true, all},       {"ogg", "libvorbis", true, all},
        {"opus", "libopus", true, all},    {"wav", "pcm_s16le", false, riff},
        {"aiff", "pcm_s16be", false, all}, {"mp4", "aac", true, all},
        {"mkv", "aac", true, all},
    };
    const struct
    {
        const char* name;
        const char* cover;
        bool tagged;
        bool camera;
        bool recorded; // made with a creation time
        QString date;  // the date tag of an output that TagLib writes, where not tagged
    } sources[] = {
        {"tagged.flac", "cover.png", true, false, false, {}},
        {"tagged.mp3", "cover.jpg", true, false, false, {}},
        {"tagged.m4a", "cover.jpg", true, false, false, {}},
        {"tagged.ogg", "", true, false, false, {}},
        {"tagged.opus", "", true, false, false, {}},
        {"camera.mov", "", false, true, true, CREATED.left(19)},
        {"dated.mov", "", false, true, true, TAGS["date"]},
        {"film.mp4", "", true, true, true, {}},
    };
    TagLists tagged;
    for (auto tag = TAGS.begin(); tag != TAGS.end(); ++tag)
        tagged.insert(tag.key(), {tag.value()});
    tagged.insert("artist", ARTISTS);
    tagged.insert("musicbrainz_trackid", {TRACK_ID});
    for (const auto& source : sources) {
        for (const auto& output : outputs) {
            const QString format = QString::fromLatin1(output.format);
            // The clip and the film stay films where the output holds video.
            const bool video = source.camera && (format == u"mp4" || format == u"mkv");
            const bool has_cover = *source.cover != 0;
            const QString note =
                has_cover && !output.holds_cover
                    ? QStringLiteral("Cover art not kept: %1 files cannot hold it").arg(format)
                    : QString();
            const bool mp4 = format == u"mp4" || format == u"m4a";
            const bool created = source.recorded && (mp4 || format == u"mkv");
            Tags probed;
            for (const QString& key : output.probed)
                probed.insert(key, TAGS[key]);
            // FFmpeg reads only the first of an ID3v2 or MP4 list, and joins Vorbis comments.
            const bool first_only =
                format == u"mp3" || mp4 || format == u"wav" || format == u"aiff";
            if (!first_only)
                probed.insert("artist", ARTISTS.join(u';'));
            TagLists kept;
            if (format != u"mkv") {
                if (source.tagged)
                    kept = tagged;
                else
                    kept.insert("date", {source.date});
            }
            QTest::addRow("%s to %s", source.name, output.format)
                << QString::fromLatin1(source.name) << format << QString::fromLatin1(output.codec)
                << video << (output.holds_cover ? QString::fromLatin1(source.cover) : QString())
                << (source.tagged ? probed : Tags()) << kept << created << note;
        }
    }
}

void TestKeptMetadataFfmpeg::keeps_what_the_output_holds()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, audio_codec);
    QFETCH(bool, video);
    QFETCH(QString, cover);
    QFETCH(Tags, probed);
    QFETCH(TagLists, kept);
    QFETCH(bool, created);
    QFETCH(QString, note);

    const EncodingJob job = job_for(source, format, audio_codec, video);
    QVERIFY(QDir().mkpath(dir.filePath("out")));
    QFile::remove(job.output_file);
    EncodingThread worker({job});
    worker.set_keep_metadata(true);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QString noted;
    connect(
        &worker, &EncodingThread::job_result, this,
        [&noted](int, const JobResult& result) { noted = result.note; }, Qt::DirectConnection);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QVERIFY2(finished.wait(WAIT_MS), "the worker did not finish");
    QCOMPARE(completed.size(), 1);
    QVERIFY2(completed.at(0).at(1).toBool(), qPrintable(completed.at(0).at(2).toString()));
    // The result stays as it is without the box; what was lost travels beside it.
    QCOMPARE(completed.at(0).at(2).toString(), QStringLiteral("Success"));
    QCOMPARE(noted, note);

    const Probed out = probe(job.output_file);
    for (auto tag = probed.begin(); tag != probed.end(); ++tag)
        QCOMPARE(tag.key() + u'=' + out.tags.value(tag.key()).section(u'/', 0, 0),
                 tag.key() + u'=' + tag.value());
    const QMap<QString, QStringList> read = tags_read_by_taglib(job.output_file);
    for (auto tag = kept.begin(); tag != kept.end(); ++tag)
        QCOMPARE(tag.key() + u'=' + read.value(tag.key()).join(u'|'),
                 tag.key() + u'=' + tag.value().join(u'|'));
    // Neither the source's file type nor the tool that wrote it passes for a tag; an MP4 output
    // is read with its own file type.
    if (format != u"mp4" && format != u"m4a") {
        for (const QString& field : CONTAINER_FIELDS)
            QVERIFY2(!out.tags.contains(field), qPrintable(field));
    }
    QVERIFY(!out.tags.contains("encoded_by"));
    // FFmpeg writes ID3v2 only; an ID3v1 tag would hold a title cut short or emptied.
    if (format == u"mp3")
        QVERIFY2(!contents(job.output_file).right(128).startsWith("TAG"), "an ID3v1 tag");
    if (cover.isEmpty()) {
        QCOMPARE(out.cover_count, 0);
    } else {
        QCOMPARE(out.cover_count, 1);
        QVERIFY2(out.cover == contents(dir.filePath(cover)), "the cover is not the input's");
    }
    // The film's video is a film still, never a cover.
    QCOMPARE(out.video_tracks, video ? 1 : 0);
    if (created)
        QCOMPARE(out.tags.value("creation_time"), CREATED);

    const timespec output_time = modified(job.output_file);
    QCOMPARE(output_time.tv_sec, SOURCE_TIME.tv_sec);
    QCOMPARE(output_time.tv_nsec, SOURCE_TIME.tv_nsec);
}

void TestKeptMetadataFfmpeg::a_kept_output_is_up_to_date_for_overwrite_if_older()
{
    const EncodingJob job = job_for("tagged.flac", "mp3", "mp3", false);
    QVERIFY(QDir().mkpath(dir.filePath("out")));
    QFile::remove(job.output_file);
    const QStringList expected{QStringLiteral("Success"),
                               QStringLiteral("Skipped: the output is up to date")};
    for (const QString& message : expected) {
        EncodingThread worker({job});
        worker.set_keep_metadata(true);
        worker.set_existing_outputs(ExistingOutputs::OverwriteIfOlder);
        QSignalSpy completed(&worker, &EncodingThread::job_complete);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY2(finished.wait(WAIT_MS), "the worker did not finish");
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.at(0).at(2).toString(), message);
    }
    // An input changed afterwards is newer than its output again.
    const timespec later[2] = {{SOURCE_TIME.tv_sec + 1, 0}, {SOURCE_TIME.tv_sec + 1, 0}};
    const QString input = dir.filePath("tagged.flac");
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(input).constData(), later, 0), 0);
    EncodingThread worker({job});
    worker.set_keep_metadata(true);
    worker.set_existing_outputs(ExistingOutputs::OverwriteIfOlder);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QVERIFY2(finished.wait(WAIT_MS), "the worker did not finish");
    QCOMPARE(completed.at(0).at(2).toString(), QStringLiteral("Success"));
    const timespec back[2] = {SOURCE_TIME, SOURCE_TIME};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(input).constData(), back, 0), 0);
}

QTEST_GUILESS_MAIN(TestKeptMetadataFfmpeg)
#include "tst_kept_metadata_ffmpeg.moc"
