// What "Keep cover art, tags and dates" adds to FFmpeg's argument list, and what an entry's
// tooltip says an output could not hold.

#include "encoding/kept_metadata.h"

#include <QTest>

// Checks two functions through table-driven tests: Qt Test pairs a slot with the one of the same
// name plus _data and runs it once for each row that one adds, so both must be renamed together.
// The first pair passes a built command and a KeptSource through keep_metadata_arguments and
// compares the command that comes back; the second compares the text of not_kept_note. The paths
// in the tables are plain strings that the tests never create. Expected lists are compared element
// by element, so the order of the arguments counts as much as their presence.
class TestKeptMetadata : public QObject
{
    Q_OBJECT

private slots:
    void adds_before_the_output_data();
    void adds_before_the_output();
    void says_what_the_output_cannot_hold_data();
    void says_what_the_output_cannot_hold();
};

namespace {

// As ffmpeg_command makes it for an audio-only job: its output options.
const QStringList BUILT{"-y", "-vn", "-c:a", "mp3", "-b:a", "192k", "-ar", "44100"};

using Joined = QMap<QString, QString>;

} // namespace

void TestKeptMetadata::adds_before_the_output_data()
{
    // Row values meet these columns by position and type; Qt Test turns a bare literal into a
    // QString.
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("tags_on_stream");
    QTest::addColumn<QString>("cover_file");
    QTest::addColumn<QString>("cover_mime");
    // A QMap iterates in key order, which is why artist comes before genre in the row that joins
    // both.
    QTest::addColumn<Joined>("joined");
    QTest::addColumn<QStringList>("added");

    // An MP4 input's file type fields and its tracks' handler and vendor, which the mapping
    // would carry as tags.
    const QStringList cleared{
        "-metadata",          "major_brand=", "-metadata",     "minor_version=", "-metadata",
        "compatible_brands=", "-metadata:s",  "handler_name=", "-metadata:s",    "vendor_id="};
    // An empty value after the equals sign makes FFmpeg drop that tag; the -metadata:s forms do so
    // on the output's streams.
    const QStringList mapped = QStringList{"-map_metadata", "0"} + cleared;
    const Joined artists{{"artist", "Band;Second"}};
    QTest::newRow("flac source into mp3")
        << "mp3" << false << QString() << QString() << Joined() << mapped;
    // 0:s:a:0 is the first audio stream of the first input. It replaces the file-level mapping
    // instead of joining it.
    QTest::newRow("ogg source into mp3: the stream's tags")
        << "mp3" << true << QString() << QString() << Joined()
        << QStringList{"-map_metadata", "0:s:a:0"} + cleared;
    // The date needs no argument of its own: the plain mapping is all that is expected here.
    QTest::newRow("mov source into mp4: the recording date")
        << "mp4" << false << QString() << QString() << Joined() << mapped;
    // The expected file name follows the MIME type, as the temporary file has no extension to go
    // by. t:0 names the output's first attachment stream.
    QTest::newRow("cover into mkv: attached")
        << "mkv" << false << "/tmp/quillmoth-cover-Ab12Cd"
        << "image/png" << Joined()
        << mapped + QStringList{"-attach",         "/tmp/quillmoth-cover-Ab12Cd",
                                "-metadata:s:t:0", "mimetype=image/png",
                                "-metadata:s:t:0", "filename=cover.png"};
    QTest::newRow("jpeg cover into mkv from an ogg source")
        << "mkv" << true << "/tmp/c"
        << "image/jpeg" << Joined()
        << QStringList{"-map_metadata", "0:s:a:0"} + cleared +
               QStringList{"-attach",         "/tmp/c",
                           "-metadata:s:t:0", "mimetype=image/jpeg",
                           "-metadata:s:t:0", "filename=cover.jpg"};
    // TagLib puts covers into these after FFmpeg; FFmpeg is never told of them.
    QTest::newRow("cover file into mp3: not attached") << "mp3" << false << "/tmp/c"
                                                       << "image/jpeg" << Joined() << mapped;
    QTest::newRow("cover file into webm: not attached") << "webm" << false << "/tmp/c"
                                                        << "image/jpeg" << Joined() << mapped;
    // Matroska and WebM get their tags from FFmpeg alone; TagLib writes every value of the others.
    QTest::newRow("two artists and two genres into mkv: joined")
        << "mkv" << false << QString() << QString()
        << Joined{{"artist", "Band;Second"}, {"genre", "Folk;Jazz"}}
        << mapped + QStringList{"-metadata", "artist=Band;Second", "-metadata", "genre=Folk;Jazz"};
    // Same artists as in the mp3 and wav rows below, yet only here do they become an argument.
    QTest::newRow("two artists into webm: joined")
        << "webm" << false << QString() << QString() << artists
        << mapped + QStringList{"-metadata", "artist=Band;Second"};
    QTest::newRow("two artists into mp3: TagLib's")
        << "mp3" << false << QString() << QString() << artists << mapped;
    // FFmpeg's AIFF muxer writes no ID3v2 chunk unless this option asks for it.
    QTest::newRow("into aiff: an ID3v2 chunk")
        << "aiff" << false << QString() << QString() << Joined()
        << mapped + QStringList{"-write_id3v2", "1"};
    QTest::newRow("two artists into wav: TagLib's")
        << "wav" << false << QString() << QString() << artists << mapped;
}

void TestKeptMetadata::adds_before_the_output()
{
    QFETCH(QString, format);
    QFETCH(bool, tags_on_stream);
    QFETCH(QString, cover_file);
    QFETCH(QString, cover_mime);
    QFETCH(Joined, joined);
    QFETCH(QStringList, added);

    // One arg() call fills both %1, so mp3 gives "/out/.in put_encoded.mp3.part-Ab12Cd.mp3". The
    // blank in the name shows that a path stays a single list element.
    const QString output = QStringLiteral("/out/.in put_encoded.%1.part-Ab12Cd.%1").arg(format);
    const KeptSource source{tags_on_stream, cover_file, cover_mime, joined};
    const FfmpegCommand built{
        QStringLiteral("/usr/bin/ffmpeg"), {}, QStringLiteral("/music/in put.flac"), BUILT, output};
    const FfmpegCommand amended = keep_metadata_arguments(built, format, source);
    // Comparing the whole list also proves that the options already built stay in front, unchanged
    // and not repeated.
    QCOMPARE(amended.output_options, BUILT + added);
    // Nothing else changes, and the list has them just before the output.
    QCOMPARE(amended.program, built.program);
    QCOMPARE(amended.input_options, QStringList());
    QCOMPARE(amended.input, built.input);
    QCOMPARE(amended.output, output);
    // arguments() begins with the program itself. With no input options, -i follows it directly.
    QCOMPARE(amended.arguments(), QStringList({"/usr/bin/ffmpeg", "-i", "/music/in put.flac"}) +
                                      BUILT + added + QStringList{output});
}

void TestKeptMetadata::says_what_the_output_cannot_hold_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("has_cover");
    QTest::addColumn<bool>("has_tags");
    QTest::addColumn<QString>("note");

    // arg() returns a new string, so each row fills in its own format and the pattern keeps its
    // %1.
    const QString cover = QStringLiteral("Cover art not kept: %1 files cannot hold it");
    // No note is expected when nothing is lost; a null QString compares equal to an empty one.
    QTest::newRow("mp3 holds both") << "mp3" << true << true << QString();
    QTest::newRow("ogg holds both") << "ogg" << true << true << QString();
    QTest::newRow("mkv holds both") << "mkv" << true << true << QString();
    QTest::newRow("wav: no cover") << "wav" << true << true << cover.arg("wav");
    QTest::newRow("aiff: no cover") << "aiff" << true << false << cover.arg("aiff");
    QTest::newRow("webm: no cover") << "webm" << true << true << cover.arg("webm");
    // The format alone does not bring a note: without a cover in the input, wav has nothing to
    // report.
    QTest::newRow("wav, input without a cover") << "wav" << false << true << QString();
    // Two losses give two lines, the tags first, with no line break at the end.
    QTest::newRow("aac: neither") << "aac" << true << true
                                  << "Tags not kept: aac files cannot hold them\n" +
                                         cover.arg("aac");
    QTest::newRow("aac, input without tags") << "aac" << false << false << QString();
}

void TestKeptMetadata::says_what_the_output_cannot_hold()
{
    QFETCH(QString, format);
    QFETCH(bool, has_cover);
    QFETCH(bool, has_tags);
    QFETCH(QString, note);

    QCOMPARE(not_kept_note(format, has_cover, has_tags), note);
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it has to stay,
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKeptMetadata)
#include "tst_kept_metadata.moc"
