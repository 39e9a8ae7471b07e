#include "encoding/kept_metadata.h"

#include "common/translated_text.h"

namespace {

constexpr TranslatedText COVER_NOT_KEPT{
    QT_TRANSLATE_NOOP("Quillmoth", "Cover art not kept: %1 files cannot hold it")};
constexpr TranslatedText TAGS_NOT_KEPT{
    QT_TRANSLATE_NOOP("Quillmoth", "Tags not kept: %1 files cannot hold them")};

bool is_one_of(const QString& format, std::initializer_list<const char16_t*> formats)
{
    for (const char16_t* each : formats) {
        if (format == QStringView(each))
            return true;
    }
    return false;
}

} // namespace

bool tags_copied_into(const QString& format)
{
    return is_one_of(format,
                     {u"mp3", u"m4a", u"mp4", u"m4v", u"flac", u"ogg", u"opus", u"wav", u"aiff"});
}

bool cover_copied_into(const QString& format)
{
    // wav and aiff could carry an ID3 picture, but no player looks for one there.
    return is_one_of(format, {u"mp3", u"m4a", u"mp4", u"m4v", u"flac", u"ogg", u"opus"});
}

bool cover_attached_in(const QString& format)
{
    return format == u"mkv";
}

FfmpegCommand keep_metadata_arguments(FfmpegCommand ffmpeg, const QString& format,
                                      const KeptSource& source)
{
    // All of it tells the output what to keep.
    QStringList& command = ffmpeg.output_options;
    // Asked for, FFmpeg also keeps the creation_time that its own default mapping drops.
    command << QStringLiteral("-map_metadata")
            << (source.tags_on_audio_stream ? QStringLiteral("0:s:a:0") : QStringLiteral("0"));
    // An MP4 or QuickTime input's own file type fields describe that file, not the recording;
    // an empty value drops what the mapping brought. Its "encoder" FFmpeg replaces by itself.
    for (const char16_t* field : {u"major_brand", u"minor_version", u"compatible_brands"})
        command << QStringLiteral("-metadata") << QString::fromUtf16(field) + u'=';
    // Likewise its tracks' handler and vendor, which Ogg and Matroska would keep as tags; an MP4
    // output writes its own.
    for (const char16_t* field : {u"handler_name", u"vendor_id"})
        command << QStringLiteral("-metadata:s") << QString::fromUtf16(field) + u'=';
    // Unless asked for an ID3v2 chunk, FFmpeg writes only a title, artist, comment and copyright
    // into AIFF; the date tag of a QuickTime input, which TagLib cannot read, reaches it only so.
    if (format == u"aiff")
        command << QStringLiteral("-write_id3v2") << QStringLiteral("1");
    if (!tags_copied_into(format)) {
        for (auto tag = source.joined_tags.begin(); tag != source.joined_tags.end(); ++tag)
            command << QStringLiteral("-metadata") << tag.key() + u'=' + tag.value();
    }
    // FFmpeg 5.1 muxes an attached picture into Matroska as a video track, not as a cover, so the
    // cover goes in as a file attachment, which its readers show as the cover.
    if (cover_attached_in(format) && !source.cover_file.isEmpty()) {
        const QString extension =
            source.cover_mime == u"image/png" ? QStringLiteral("png") : QStringLiteral("jpg");
        command << QStringLiteral("-attach") << source.cover_file
                << QStringLiteral("-metadata:s:t:0")
                << QStringLiteral("mimetype=%1").arg(source.cover_mime)
                << QStringLiteral("-metadata:s:t:0")
                << QStringLiteral("filename=cover.%1").arg(extension);
    }
    return ffmpeg;
}

QString not_kept_note(const QString& format, bool has_cover, bool has_tags)
{
    QStringList lost;
    // Raw AAC has no place for tags at all; the other containers take FFmpeg's at least.
    if (has_tags && format == u"aac")
        lost << TAGS_NOT_KEPT.arg(format);
    if (has_cover && !cover_copied_into(format) && !cover_attached_in(format))
        lost << COVER_NOT_KEPT.arg(format);
    return lost.join(u'\n');
}
