/*
 * Checks the argument lists that build_command produces for encoding jobs, comparing each whole
 * list, so a missing, extra or reordered argument fails its row. Two small factories turn a format
 * and codecs into a complete job with fixed defaults, and a row adjusts single fields through a
 * callback before the job is stored in the table. Qt Test then runs the one test function once per
 * row, with the program path put in front of the stored list. That path is a global, set before
 * the first row, which the expected lists rely on. Nothing is encoded and no files are read: the
 * paths are plain strings.
 */
#include "encoding/build_command.h"
#include "encoding/encoding_job.h"
#include "encoding/ffmpeg_path.h"

#include <QTest>

#include <functional>

// Qt Test keeps row values in a type-erased table, and addColumn and QFETCH need the job type
// known to the meta-type system. The macro has to stand at global scope, after the type is
// complete and before those uses.
Q_DECLARE_METATYPE(EncodingJob)

namespace {

// Builds a job with defaults: 192k audio bitrate, 44100 sample rate, 16 bit depth, and a 2000k
// video bitrate when a video codec is passed. The output goes beside the input, so "/v/clip.mkv"
// with format "mov" gives "/v/clip_encoded.mov". The input needs a directory part, because the
// text before the last slash is reused as the output directory.
EncodingJob make_job(const QString& input, const QString& format, const QString& audio_codec,
                     std::optional<QString> video_codec)
{
    // Takes the text after the last slash, then cuts at the first dot, so "/in/song.flac" gives
    // "song" and a name such as "a.b.flac" would give just "a".
    const QString stem = input.section(u'/', -1).section(u'.', 0, 0);
    // Tests whether a codec was passed, not whether it has text: an empty string still counts as a
    // value and leaves the job not audio only. The flag is worked out here once, so a later change
    // to video_codec does not update it.
    const bool audio_only = !video_codec.has_value();
    // The values are matched to the members by position, so a member added or moved in EncodingJob
    // has to be followed here. The three nullopt values in a row leave size and frame rate unset
    // until a row fills them in.
    return EncodingJob{input,
                       input.section(u'/', 0, -2) + u'/' + stem + QStringLiteral("_encoded.") +
                           format,
                       format,
                       audio_codec,
                       video_codec,
                       QStringLiteral("192k"),
                       QStringLiteral("44100"),
                       QStringLiteral("16"),
                       audio_only ? std::nullopt : std::optional<QString>(QStringLiteral("2000k")),
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       audio_only};
}

// The callback runs after the defaults are in place, so it can override any of them. The output
// path has already been derived by then, which is why rows that change input_file also set
// output_file.
EncodingJob audio_job(const QString& format, const QString& audio_codec,
                      const std::function<void(EncodingJob&)>& change = {})
{
    // The empty braces become an empty optional for the video codec, which is what makes the job
    // audio only. The callback is checked before use because calling an empty std::function
    // throws.
    EncodingJob job = make_job(QStringLiteral("/in/song.flac"), format, audio_codec, {});
    if (change)
        change(job);
    return job;
}

// The codec is a plain string here, so the job always starts with a video codec value, even for
// "". A row that needs no codec at all has to clear the optional in its callback.
EncodingJob video_job(const QString& format, const QString& audio_codec, const QString& video_codec,
                      const std::function<void(EncodingJob&)>& change = {})
{
    EncodingJob job = make_job(QStringLiteral("/v/clip.mkv"), format, audio_codec, video_codec);
    if (change)
        change(job);
    return job;
}

// The space in the directory is deliberate test data: the path has to come back as one list
// element, neither split nor quoted.
const QString FAKE_PATH = QStringLiteral("/opt/ff mpeg/bin/ffmpeg");

} // namespace

class TestBuildCommand : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the test functions, so the global path is set before
    // any command is built. The comparison prepends the same constant.
    void initTestCase() { FFMPEG_PATH = FAKE_PATH; }

    // Qt Test pairs the two slots by name: the one ending in _data fills the table, then the other
    // runs once per row. Renaming one without the other breaks the pairing.
    void builds_exact_list_data();
    void builds_exact_list();
};

// Lists the cases as pairs of job and expected arguments. The order they share is input, -y, video
// options, audio options, container extras such as -pix_fmt, -preset or -f, and the output path
// last. FFmpeg applies options to the next file named, so the ones meant for the output have to
// come before its path.
void TestBuildCommand::builds_exact_list_data()
{
    // Column names and types have to match the QFETCH calls in the test function, and each row has
    // to stream its values in column order: job first, then list.
    QTest::addColumn<EncodingJob>("job");
    // Everything after FFMPEG_PATH.
    QTest::addColumn<QStringList>("expected");

    // The five worked examples.
    QTest::newRow("mp3 audio only")
        << audio_job("mp3", "mp3")
        << QStringList{
               "-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "mp3", "-b:a", "192k", "-ar",
               "44100", "/in/song_encoded.mp3"};
    // Width and height join into one argument, 1280 and 720 becoming "1280x720". Asking for
    // libx264 in mov adds both -pix_fmt yuv420p and -preset faster after the audio options.
    QTest::newRow("mov libx264 1280x720") << video_job("mov", "aac", "libx264", [](EncodingJob& j) {
        j.input_file = "/v/clip.mp4";
        j.output_file = "/v/clip_encoded.mov";
        j.video_width = 1280;
        j.video_height = 720;
        j.sample_rate = "48000";
    }) << QStringList{"-i",       "/v/clip.mp4", "-y",      "-c:v",     "libx264",
                      "-b:v",     "2000k",       "-s",      "1280x720", "-c:a",
                      "aac",      "-b:a",        "192k",    "-ar",      "48000",
                      "-pix_fmt", "yuv420p",     "-preset", "faster",   "/v/clip_encoded.mov"};
    // The VP9 codec brings three option pairs of its own, -deadline, -cpu-used and -row-mt, placed
    // after the frame rate and before the audio codec.
    QTest::newRow("webm vp9 30 fps") << video_job("webm", "libvorbis", "libvpx-vp9",
                                                  [](EncodingJob& j) {
                                                      j.input_file = "/v/clip.mov";
                                                      j.output_file = "/v/clip_encoded.webm";
                                                      j.video_fps = "30";
                                                  })
                                     << QStringList{"-i",         "/v/clip.mov",
                                                    "-y",         "-c:v",
                                                    "libvpx-vp9", "-b:v",
                                                    "2000k",      "-r",
                                                    "30",         "-deadline",
                                                    "realtime",   "-cpu-used",
                                                    "5",          "-row-mt",
                                                    "1",          "-c:a",
                                                    "libvorbis",  "-b:a",
                                                    "192k",       "-ar",
                                                    "44100",      "/v/clip_encoded.webm"};
    // The bit depth picks the PCM codec, so 24 turns the requested pcm_s16le into pcm_s24le. No
    // -b:a is expected, although the job still carries the default 192k.
    QTest::newRow("wav 24 bit") << audio_job("wav", "pcm_s16le", [](EncodingJob& j) {
        j.input_file = "/a/take.aiff";
        j.output_file = "/a/take_encoded.wav";
        j.bit_depth = "24";
        j.sample_rate = "96000";
    }) << QStringList{"-i",    "/a/take.aiff",       "-y", "-vn", "-c:a", "pcm_s24le", "-ar",
                      "96000", "/a/take_encoded.wav"};
    // Both codecs are replaced for this container, libx264 by mpeg2video and aac by mp2, while the
    // bitrates stay as given. The container is also named outright with -f mpeg.
    QTest::newRow("mpg from libx264 and aac")
        << video_job("mpg", "aac", "libx264")
        << QStringList{"-i",         "/v/clip.mkv", "-y",    "-c:v",
                       "mpeg2video", "-b:v",        "2000k", "-c:a",
                       "mp2",        "-b:a",        "192k",  "-ar",
                       "44100",      "-f",          "mpeg",  "/v/clip_encoded.mpg"};

    // Audio only: video fields are ignored entirely.
    QTest::newRow("audio only ignores video fields")
        << audio_job("mov", "aac",
                     [](EncodingJob& j) {
                         j.video_width = 640;
                         j.video_height = 480;
                         j.video_fps = "25";
                     })
        << QStringList{
               "-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "aac", "-b:a", "192k", "-ar",
               "44100", "/in/song_encoded.mov"};
    // The callback clears the codec after make_job has already set audio_only to false. The result
    // has neither -vn nor any video option: the size set here and the default 2000k are both
    // dropped.
    QTest::newRow("no video codec, not audio only")
        << video_job("mkv", "aac", "",
                     [](EncodingJob& j) {
                         j.video_codec = std::nullopt;
                         j.video_width = 640;
                         j.video_height = 480;
                     })
        << QStringList{"-i",   "/v/clip.mkv", "-y",  "-c:a",  "aac",
                       "-b:a", "192k",        "-ar", "44100", "/v/clip_encoded.mkv"};
    // An empty string is a present optional, unlike the cleared one in the row before, yet the
    // arguments have the same shape: no -vn, no -c:v and no video bitrate.
    QTest::newRow("empty video codec counts as absent")
        << video_job("mp4", "aac", "")
        << QStringList{"-i",   "/v/clip.mkv", "-y",  "-c:a",  "aac",
                       "-b:a", "192k",        "-ar", "44100", "/v/clip_encoded.mp4"};

    // copy rules.
    QTest::newRow("copy plain") << video_job("mkv", "aac", "copy")
                                << QStringList{"-i",   "/v/clip.mkv", "-y",
                                               "-c:v", "copy",        "-c:a",
                                               "aac",  "-b:a",        "192k",
                                               "-ar",  "44100",       "/v/clip_encoded.mkv"};
    // Zero and the empty string are values that are present but mean nothing was chosen. Testing
    // just for presence would switch this job to libx264.
    QTest::newRow("copy zero size and empty fps stay copy")
        << video_job("mkv", "aac", "copy",
                     [](EncodingJob& j) {
                         j.video_width = 0;
                         j.video_height = 0;
                         j.video_fps = "";
                     })
        << QStringList{"-i",  "/v/clip.mkv", "-y",   "-c:v", "copy",  "-c:a",
                       "aac", "-b:a",        "192k", "-ar",  "44100", "/v/clip_encoded.mkv"};
    // One dimension is enough to give up copying, since a copied stream cannot be resized, but -s
    // needs both and is left out. The default 2000k does not appear either: a codec that started
    // as copy gets no -b:v.
    QTest::newRow("copy width only")
        << video_job("mkv", "aac", "copy", [](EncodingJob& j) { j.video_width = 640; })
        << QStringList{"-i",  "/v/clip.mkv", "-y",   "-c:v", "libx264", "-c:a",
                       "aac", "-b:a",        "192k", "-ar",  "44100",   "/v/clip_encoded.mkv"};
    QTest::newRow("copy height only")
        << video_job("mkv", "aac", "copy", [](EncodingJob& j) { j.video_height = 480; })
        << QStringList{"-i",  "/v/clip.mkv", "-y",   "-c:v", "libx264", "-c:a",
                       "aac", "-b:a",        "192k", "-ar",  "44100",   "/v/clip_encoded.mkv"};
    // A frame rate alone also forces encoding, and here -r 25 is written. There is no -preset,
    // which belongs to the mov rows.
    QTest::newRow("copy with fps for mp4")
        << video_job("mp4", "aac", "copy", [](EncodingJob& j) { j.video_fps = "25"; })
        << QStringList{
               "-i",   "/v/clip.mkv", "-y",   "-c:v", "libx264", "-r",    "25",
               "-c:a", "aac",         "-b:a", "192k", "-ar",     "44100", "/v/clip_encoded.mp4"};
    // Compare with the row that asks for libx264 directly: a job that started as copy gets -preset
    // faster but neither -pix_fmt nor -b:v. The preset follows the codec finally used, the other
    // two the codec requested.
    QTest::newRow("mov copy with size") << video_job("mov", "aac", "copy", [](EncodingJob& j) {
        j.video_width = 1920;
        j.video_height = 1080;
    }) << QStringList{"-i",      "/v/clip.mkv", "-y",        "-c:v",
                      "libx264", "-s",          "1920x1080", "-c:a",
                      "aac",     "-b:a",        "192k",      "-ar",
                      "44100",   "-preset",     "faster",    "/v/clip_encoded.mov"};
    QTest::newRow("mov plain copy")
        << video_job("mov", "aac", "copy")
        << QStringList{"-i",  "/v/clip.mkv", "-y",   "-c:v", "copy",  "-c:a",
                       "aac", "-b:a",        "192k", "-ar",  "44100", "/v/clip_encoded.mov"};
    // The preset depends on the exact name libx264, so a codec that merely begins with it gets the
    // pixel format alone.
    QTest::newRow("mov libx264rgb has no preset")
        << video_job("mov", "aac", "libx264rgb")
        << QStringList{"-i",         "/v/clip.mkv", "-y",      "-c:v",
                       "libx264rgb", "-b:v",        "2000k",   "-c:a",
                       "aac",        "-b:a",        "192k",    "-ar",
                       "44100",      "-pix_fmt",    "yuv420p", "/v/clip_encoded.mov"};
    // An empty bitrate has to drop the -b:v flag together with its value, or FFmpeg would read the
    // next argument as the bitrate. libx265 gets the pixel format without the preset.
    QTest::newRow("mov without video bitrate")
        << video_job("mov", "aac", "libx265", [](EncodingJob& j) { j.video_bitrate = ""; })
        << QStringList{
               "-i",   "/v/clip.mkv", "-y",  "-c:v",  "libx265",  "-c:a",    "aac",
               "-b:a", "192k",        "-ar", "44100", "-pix_fmt", "yuv420p", "/v/clip_encoded.mov"};

    // mpeg replacement pass.
    QTest::newRow("mpeg vp9 keeps its options")
        << video_job("mpeg", "aac", "libvpx-vp9",
                     [](EncodingJob& j) {
                         // The codec written is mpeg2video, but the VP9 option pairs are still
                         // expected, so they follow the requested codec and not the replacement.
                         j.video_width = 320;
                         j.video_height = 240;
                         j.video_fps = "29.97";
                     })
        << QStringList{"-i",         "/v/clip.mkv",
                       "-y",         "-c:v",
                       "mpeg2video", "-b:v",
                       "2000k",      "-s",
                       "320x240",    "-r",
                       "29.97",      "-deadline",
                       "realtime",   "-cpu-used",
                       "5",          "-row-mt",
                       "1",          "-c:a",
                       "mp2",        "-b:a",
                       "192k",       "-ar",
                       "44100",      "-f",
                       "mpeg",       "/v/clip_encoded.mpeg"};
    // Here libx264 comes from giving up copy and is kept, whereas libx264 requested directly for
    // mpg becomes mpeg2video. The order of the two replacements therefore matters. The mp3 audio
    // is kept as well.
    QTest::newRow("mpg copy with size keeps libx264")
        << video_job("mpg", "mp3", "copy",
                     [](EncodingJob& j) {
                         j.video_width = 320;
                         j.video_height = 240;
                     })
        << QStringList{"-i",      "/v/clip.mkv", "-y",      "-c:v",
                       "libx264", "-s",          "320x240", "-c:a",
                       "mp3",     "-b:a",        "192k",    "-ar",
                       "44100",   "-f",          "mpeg",    "/v/clip_encoded.mpg"};
    // Codecs the container already accepts pass through, so the replacement must not turn
    // mpeg1video into mpeg2video.
    QTest::newRow("mpeg mpeg1video stays")
        << video_job("mpeg", "mp2", "mpeg1video")
        << QStringList{"-i",         "/v/clip.mkv", "-y",    "-c:v",
                       "mpeg1video", "-b:v",        "2000k", "-c:a",
                       "mp2",        "-b:a",        "192k",  "-ar",
                       "44100",      "-f",          "mpeg",  "/v/clip_encoded.mpeg"};
    QTest::newRow("mpg libopus becomes mp2")
        << video_job("mpg", "libopus", "mpeg2video")
        << QStringList{"-i",         "/v/clip.mkv", "-y",    "-c:v",
                       "mpeg2video", "-b:v",        "2000k", "-c:a",
                       "mp2",        "-b:a",        "192k",  "-ar",
                       "44100",      "-f",          "mpeg",  "/v/clip_encoded.mpg"};
    // With no video at all, -vn takes the place of the video options and -f mpeg is still written.
    QTest::newRow("mpeg audio only")
        << audio_job("mpeg", "mp3") << QStringList{"-i",
                                                   "/in/song.flac",
                                                   "-y",
                                                   "-vn",
                                                   "-c:a",
                                                   "mp3",
                                                   "-b:a",
                                                   "192k",
                                                   "-ar",
                                                   "44100",
                                                   "-f",
                                                   "mpeg",
                                                   "/in/song_encoded.mpeg"};

    // Container audio rules.
    QTest::newRow("webm libopus stays")
        << audio_job("webm", "libopus") << QStringList{"-i",
                                                       "/in/song.flac",
                                                       "-y",
                                                       "-vn",
                                                       "-c:a",
                                                       "libopus",
                                                       "-b:a",
                                                       "192k",
                                                       "-ar",
                                                       "44100",
                                                       "/in/song_encoded.webm"};
    QTest::newRow("webm aac becomes libvorbis")
        << audio_job("webm", "aac") << QStringList{"-i",
                                                   "/in/song.flac",
                                                   "-y",
                                                   "-vn",
                                                   "-c:a",
                                                   "libvorbis",
                                                   "-b:a",
                                                   "192k",
                                                   "-ar",
                                                   "44100",
                                                   "/in/song_encoded.webm"};
    // A requested flac has no bitrate of its own, as the wav and flac rows show, yet -b:a is
    // expected here. The container's replacement has to happen before the bitrate is decided.
    QTest::newRow("webm flac becomes libvorbis with bitrate")
        << audio_job("webm", "flac") << QStringList{"-i",
                                                    "/in/song.flac",
                                                    "-y",
                                                    "-vn",
                                                    "-c:a",
                                                    "libvorbis",
                                                    "-b:a",
                                                    "192k",
                                                    "-ar",
                                                    "44100",
                                                    "/in/song_encoded.webm"};
    // The default depth of 16 has no say in webm: the PCM codec is replaced because of the
    // container and, like flac above, gains a bitrate.
    QTest::newRow("webm pcm becomes libvorbis")
        << audio_job("webm", "pcm_s16le") << QStringList{"-i",
                                                         "/in/song.flac",
                                                         "-y",
                                                         "-vn",
                                                         "-c:a",
                                                         "libvorbis",
                                                         "-b:a",
                                                         "192k",
                                                         "-ar",
                                                         "44100",
                                                         "/in/song_encoded.webm"};
    QTest::newRow("mp4 libvorbis becomes aac")
        << audio_job("mp4", "libvorbis")
        << QStringList{
               "-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "aac", "-b:a", "192k", "-ar",
               "44100", "/in/song_encoded.mp4"};
    QTest::newRow("mp4 libopus stays")
        << audio_job("mp4", "libopus") << QStringList{"-i",
                                                      "/in/song.flac",
                                                      "-y",
                                                      "-vn",
                                                      "-c:a",
                                                      "libopus",
                                                      "-b:a",
                                                      "192k",
                                                      "-ar",
                                                      "44100",
                                                      "/in/song_encoded.mp4"};
    // The fallback differs by container: libopus gives way to mp3 in avi, to mp2 in mpg, and stays
    // in mp4 and webm.
    QTest::newRow("avi libopus becomes mp3")
        << audio_job("avi", "libopus")
        << QStringList{
               "-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "mp3", "-b:a", "192k", "-ar",
               "44100", "/in/song_encoded.avi"};
    QTest::newRow("avi libvorbis stays")
        << audio_job("avi", "libvorbis") << QStringList{"-i",
                                                        "/in/song.flac",
                                                        "-y",
                                                        "-vn",
                                                        "-c:a",
                                                        "libvorbis",
                                                        "-b:a",
                                                        "192k",
                                                        "-ar",
                                                        "44100",
                                                        "/in/song_encoded.avi"};

    // Uncompressed audio.
    QTest::newRow("aiff 8 bit") << audio_job("aiff", "pcm_s16be", [](EncodingJob& j) {
        j.bit_depth = "8";
    }) << QStringList{"-i",    "/in/song.flac",        "-y", "-vn", "-c:a", "pcm_u8", "-ar",
                      "44100", "/in/song_encoded.aiff"};
    // The "f" suffix selects floating point samples, so "32f" gives pcm_f32be where "32" in wav
    // gives the integer pcm_s32le. The aiff name ends in "be" because that format stores samples
    // big-endian, while wav is little-endian.
    QTest::newRow("aiff 32f") << audio_job("aiff", "pcm_s16be", [](EncodingJob& j) {
        j.bit_depth = "32f";
    }) << QStringList{"-i",    "/in/song.flac",        "-y", "-vn", "-c:a", "pcm_f32be", "-ar",
                      "44100", "/in/song_encoded.aiff"};
    QTest::newRow("wav 32") << audio_job("wav", "pcm_s16le", [](EncodingJob& j) {
        j.bit_depth = "32";
    }) << QStringList{"-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "pcm_s32le", "-ar",
                      "44100", "/in/song_encoded.wav"};
    QTest::newRow("wav flac 16 has no bitrate")
        << audio_job("wav", "flac")
        << QStringList{"-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "pcm_s16le", "-ar",
                       "44100", "/in/song_encoded.wav"};
    // Together with the flac row before it, this fixes the order of steps: both end as pcm_s16le,
    // but the bitrate follows the codec requested before the bit depth replaced it. mp3 takes a
    // bitrate and flac does not.
    QTest::newRow("wav mp3 16 keeps bitrate")
        << audio_job("wav", "mp3") << QStringList{"-i",
                                                  "/in/song.flac",
                                                  "-y",
                                                  "-vn",
                                                  "-c:a",
                                                  "pcm_s16le",
                                                  "-b:a",
                                                  "192k",
                                                  "-ar",
                                                  "44100",
                                                  "/in/song_encoded.wav"};
    // A depth that matches no PCM codec leaves the requested codec and its bitrate alone. The row
    // has to set 12 explicitly, because the default 16 would turn aac into pcm_s16le.
    QTest::newRow("wav unknown depth keeps codec")
        << audio_job("wav", "aac", [](EncodingJob& j) { j.bit_depth = "12"; })
        << QStringList{
               "-i",    "/in/song.flac",       "-y", "-vn", "-c:a", "aac", "-b:a", "192k", "-ar",
               "44100", "/in/song_encoded.wav"};
    // The depth picks a codec for wav and aiff, not for flac, so 24 leaves no trace in the
    // arguments.
    QTest::newRow("flac ignores bit depth")
        << audio_job("flac", "flac", [](EncodingJob& j) { j.bit_depth = "24"; })
        << QStringList{"-i",    "/in/song.flac",        "-y", "-vn", "-c:a", "flac", "-ar",
                       "44100", "/in/song_encoded.flac"};

    // Formats without rules, and paths with spaces.
    QTest::newRow("3gp video passes through")
        << video_job("3gp", "aac", "mpeg4")
        << QStringList{
               "-i",   "/v/clip.mkv", "-y",   "-c:v", "mpeg4", "-b:v",  "2000k",
               "-c:a", "aac",         "-b:a", "192k", "-ar",   "44100", "/v/clip_encoded.3gp"};
    // Arguments are separate list elements, so a space needs no quotes or escapes, and adding them
    // would make them part of the file name. The two directories differ, which also shows that the
    // output path is taken from the job and not derived from the input.
    QTest::newRow("paths with spaces stay whole")
        << audio_job("ogg", "libvorbis",
                     [](EncodingJob& j) {
                         j.input_file = "/my music/a song.flac";
                         j.output_file = "/out dir/a song_encoded.ogg";
                     })
        << QStringList{"-i",
                       "/my music/a song.flac",
                       "-y",
                       "-vn",
                       "-c:a",
                       "libvorbis",
                       "-b:a",
                       "192k",
                       "-ar",
                       "44100",
                       "/out dir/a song_encoded.ogg"};
}

void TestBuildCommand::builds_exact_list()
{
    // QFETCH makes local copies of the row's values, so prepending the path below does not alter
    // the stored table.
    QFETCH(EncodingJob, job);
    QFETCH(QStringList, expected);
    expected.prepend(FAKE_PATH);
    QCOMPARE(build_command(job), expected);
}

// The APPLESS variant creates no application object, which is enough for a test that just builds
// and compares string lists. A test that needs an event loop would need another main macro.
QTEST_APPLESS_MAIN(TestBuildCommand)
#include "tst_build_command.moc"
