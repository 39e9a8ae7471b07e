/*
 * Turns one job's settings into an FFmpeg command, kept in parts or flattened into an argument
 * list. The output options are appended in order: video, then audio, then what the mov and mpeg
 * formats need. Those last steps search or rewrite options already in the list, so they must stay
 * after the code that writes them.
 */
#include "encoding/build_command.h"

#include "encoding/encoding_job.h"
#include "encoding/ffmpeg_command.h"
#include "encoding/ffmpeg_path.h"
#include "encoding/output_formats.h"

namespace {

// The encoder for uncompressed wav and aiff output follows the bit depth, whatever codec the
// job names; an unknown depth keeps the job's codec.
QString pcm_codec(const QString& format, const QString& bit_depth, const QString& fallback)
{
    // Only wav and aiff jobs come here, so anything but aiff is wav, whose samples are
    // little-endian.
    const bool big_endian = format == u"aiff";
    if (bit_depth == u"8")
        return QStringLiteral("pcm_u8");
    if (bit_depth == u"16")
        return big_endian ? QStringLiteral("pcm_s16be") : QStringLiteral("pcm_s16le");
    if (bit_depth == u"24")
        return big_endian ? QStringLiteral("pcm_s24be") : QStringLiteral("pcm_s24le");
    if (bit_depth == u"32")
        return big_endian ? QStringLiteral("pcm_s32be") : QStringLiteral("pcm_s32le");
    if (bit_depth == u"32f")
        return big_endian ? QStringLiteral("pcm_f32be") : QStringLiteral("pcm_f32le");
    return fallback;
}

QString audio_codec_for(const EncodingJob& job)
{
    QString codec_name = job.audio_codec;
    // For example, an aiff job at 24 bits goes on with pcm_s24be even if it names aac.
    if (job.format == u"wav" || job.format == u"aiff")
        codec_name = pcm_codec(job.format, job.bit_depth, codec_name);
    // The container has the last word, after the bit depth chose an uncompressed encoder.
    return container_audio_codec(job.format, codec_name);
}

bool is_compressed(const QString& codec)
{
    return codec == u"aac" || codec == u"mp3" || codec == u"mp2" || codec == u"libvorbis" ||
           codec == u"libopus";
}

void append_video_options(const EncodingJob& job, QStringList& args)
{
    // The caller has checked that the codec is set; without that check this dereference would be
    // invalid.
    const QString& codec = *job.video_codec;
    const bool is_copy = codec == u"copy";
    // A stream cannot be copied into a new size or rate, so such a copy is re-encoded.
    const bool reshaped =
        is_set(job.video_width) || is_set(job.video_height) || is_set(job.video_fps);
    args << QStringLiteral("-c:v") << (is_copy && reshaped ? QStringLiteral("libx264") : codec);
    if (!is_copy && is_set(job.video_bitrate))
        args << QStringLiteral("-b:v") << *job.video_bitrate;
    // FFmpeg takes the size as one value, 1280 and 720 becoming "1280x720", so a width or height
    // alone writes no -s.
    if (is_set(job.video_width) && is_set(job.video_height))
        args << QStringLiteral("-s")
             << QStringLiteral("%1x%2").arg(*job.video_width).arg(*job.video_height);
    if (is_set(job.video_fps))
        args << QStringLiteral("-r") << *job.video_fps;
    // These trade compression for speed: libvpx-vp9 is very slow at its defaults, and row-mt lets
    // more threads share a frame.
    if (codec == u"libvpx-vp9")
        args << QStringLiteral("-deadline") << QStringLiteral("realtime")
             << QStringLiteral("-cpu-used") << QStringLiteral("5") << QStringLiteral("-row-mt")
             << QStringLiteral("1");
}

} // namespace

FfmpegCommand ffmpeg_command(const EncodingJob& job)
{
    // Without "-y" FFmpeg would ask before it overwrites an existing output.
    FfmpegCommand command{FFMPEG_PATH, {}, job.input_file, {QStringLiteral("-y")}, job.output_file};
    QStringList& args = command.output_options;

    // Audio only wins over a video codec the job may still name. With neither, no video option is
    // written and FFmpeg chooses for itself.
    if (job.audio_only)
        args << QStringLiteral("-vn");
    else if (is_set(job.video_codec))
        append_video_options(job, args);

    const QString codec_name = audio_codec_for(job);
    args << QStringLiteral("-c:a") << codec_name;
    // Either name is enough: a job that names aac keeps its bitrate option even when the bit depth
    // or the container has put another encoder in its place.
    if (is_compressed(codec_name) || is_compressed(job.audio_codec))
        args << QStringLiteral("-b:a") << job.audio_bitrate;
    args << QStringLiteral("-ar") << job.sample_rate;

    const bool encodes_video = is_set(job.video_codec) && *job.video_codec != u"copy";
    if (job.format == u"mov") {
        // Otherwise the encoder may keep a source's 4:4:4 or 10-bit pixels, which many players
        // cannot show.
        if (encodes_video)
            args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        if (!job.audio_only) {
            // Searches the written options, not the job, so a copy that became libx264 because of
            // a new size gets the preset too.
            for (qsizetype i = 0; i + 1 < args.size(); ++i) {
                if (args[i] == u"-c:v" && args[i + 1] == u"libx264") {
                    args << QStringLiteral("-preset") << QStringLiteral("faster");
                    break;
                }
            }
        }
    }

    if (job.format == u"mpeg" || job.format == u"mpg") {
        args << QStringLiteral("-f") << QStringLiteral("mpeg");
        if (encodes_video) {
            // Every "-c:v" in the list, not just the first; the options written for the
            // replaced encoder stay.
            for (qsizetype i = 0; i + 1 < args.size(); ++i) {
                // A pair "-c:v", "libx264" becomes "-c:v", "mpeg2video", while a job that chose
                // mpeg1video keeps it.
                const QString& next = args[i + 1];
                if (args[i] == u"-c:v" && next != u"copy" && next != u"mpeg2video" &&
                    next != u"mpeg1video")
                    args[i + 1] = QStringLiteral("mpeg2video");
            }
        }
    }

    return command;
}

QStringList build_command(const EncodingJob& job)
{
    return ffmpeg_command(job).arguments();
}
