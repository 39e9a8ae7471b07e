#include "encoding/metadata_copy.h"

#include "common/translated_text.h"
#include "encoding/job_result.h"
#include "encoding/tag_stream.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <taglib/aifffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

constexpr TranslatedText NOT_WRITTEN{QT_TRANSLATE_NOOP(
    "Quillmoth", "Tags and cover art could not be written into the converted file")};

// One embedded picture, as every format's own kind of it holds it.
struct Picture
{
    TagLib::ByteVector data;
    TagLib::String mime;
    TagLib::FLAC::Picture::Type type = TagLib::FLAC::Picture::FrontCover;
    TagLib::String description;
};

// The tags whose several values FFmpeg is given joined, by TagLib's names and FFmpeg's.
constexpr std::pair<const char*, const char*> JOINED_NAMES[] = {
    {"ARTIST", "artist"}, {"ALBUMARTIST", "album_artist"}, {"COMPOSER", "composer"},
    {"GENRE", "genre"},   {"PERFORMER", "performer"},
};

TagLib::FileRef open_file(const QString& path)
{
    // Audio properties are not needed, and reading them would make TagLib scan the stream.
    return TagLib::FileRef(QFile::encodeName(QDir::toNativeSeparators(path)).constData(), false);
}

TagLib::ID3v2::Tag* id3v2_of(TagLib::File* file, bool create)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        return create || mpeg->hasID3v2Tag() ? mpeg->ID3v2Tag(create) : nullptr;
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return create || wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr;
    if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        return create || aiff->hasID3v2Tag() ? aiff->tag() : nullptr;
    return nullptr;
}

std::vector<Picture> pictures_of(TagLib::File* file)
{
    std::vector<Picture> found;
    const auto add_flac = [&](const TagLib::List<TagLib::FLAC::Picture*>& list) {
        for (const TagLib::FLAC::Picture* picture : list)
            found.push_back(
                {picture->data(), picture->mimeType(), picture->type(), picture->description()});
    };
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        add_flac(flac->pictureList());
    } else if (TagLib::ID3v2::Tag* id3 = id3v2_of(file, false)) {
        for (const TagLib::ID3v2::Frame* frame : id3->frameList("APIC")) {
            const auto* apic = static_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
            // The two enumerations are the same numbering, the ID3v2 one.
            found.push_back({apic->picture(), apic->mimeType(),
                             TagLib::FLAC::Picture::Type(apic->type()), apic->description()});
        }
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (mp4->tag() != nullptr && mp4->tag()->contains("covr")) {
            for (const TagLib::MP4::CoverArt& art : mp4->tag()->item("covr").toCoverArtList())
                found.push_back(
                    {art.data(),
                     art.format() == TagLib::MP4::CoverArt::PNG ? "image/png" : "image/jpeg",
                     TagLib::FLAC::Picture::FrontCover,
                     {}});
        }
    } else if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
        add_flac(xiph->pictureList());
    }
    return found;
}

TagLib::FLAC::Picture* flac_picture(const Picture& picture)
{
    auto* made = new TagLib::FLAC::Picture;
    made->setData(picture.data);
    made->setMimeType(picture.mime);
    made->setType(picture.type);
    made->setDescription(picture.description);
    return made;
}

// False when `file` is of a kind that holds no pictures here.
bool put_pictures(TagLib::File* file, const std::vector<Picture>& pictures)
{
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        flac->removePictures();
        for (const Picture& picture : pictures)
            flac->addPicture(flac_picture(picture)); // the file owns it
        return true;
    }
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        TagLib::ID3v2::Tag* id3 = mpeg->ID3v2Tag(true);
        id3->removeFrames("APIC");
        for (const Picture& picture : pictures) {
            auto* apic = new TagLib::ID3v2::AttachedPictureFrame;
            apic->setPicture(picture.data);
            apic->setMimeType(picture.mime);
            apic->setType(TagLib::ID3v2::AttachedPictureFrame::Type(picture.type));
            apic->setDescription(picture.description);
            id3->addFrame(apic); // the tag owns it
        }
        return true;
    }
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        TagLib::MP4::CoverArtList covers;
        for (const Picture& picture : pictures)
            covers.append(TagLib::MP4::CoverArt(picture.mime == "image/png"
                                                    ? TagLib::MP4::CoverArt::PNG
                                                    : TagLib::MP4::CoverArt::JPEG,
                                                picture.data));
        mp4->tag()->setItem("covr", covers);
        return true;
    }
    if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
        // Written as METADATA_BLOCK_PICTURE, which FFmpeg reads but cannot mux.
        xiph->removeAllPictures();
        for (const Picture& picture : pictures)
            xiph->addPicture(flac_picture(picture));
        return true;
    }
    return false;
}

// When an ISO base media file (mov, mp4, m4a, 3gp) was made, from its movie header, as FFmpeg
// reads its creation_time, written as an ID3v2 time stamp (UTC, to the second); empty when the
// file is none or carries no time.
QString recording_time_of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto is_type = [](const QByteArray& type) {
        return std::all_of(type.begin(), type.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    };
    // Walks the boxes from `from` to `end` to the one of `type`; false when there is none or the
    // bytes are not boxes at all.
    const auto find_box = [&](qint64 from, qint64 end, const char* type, qint64* body,
                              qint64* body_end) {
        for (qint64 at = from; at + 8 <= end;) {
            if (!file.seek(at))
                return false;
            const QByteArray header = file.read(16);
            if (header.size() < 8 || !is_type(header.mid(4, 4)))
                return false;
            quint64 size = qFromBigEndian<quint32>(header.constData());
            qint64 header_size = 8;
            if (size == 1 && header.size() == 16) {
                size = qFromBigEndian<quint64>(header.constData() + 8);
                header_size = 16;
            } else if (size == 0) {
                size = quint64(end - at);
            }
            if (size < quint64(header_size) || size > quint64(end - at))
                return false;
            if (header.mid(4, 4) == type) {
                *body = at + header_size;
                *body_end = at + qint64(size);
                return true;
            }
            at += qint64(size);
        }
        return false;
    };
    qint64 moov = 0, moov_end = 0, mvhd = 0, mvhd_end = 0;
    if (!find_box(0, file.size(), "moov", &moov, &moov_end) ||
        !find_box(moov, moov_end, "mvhd", &mvhd, &mvhd_end) || !file.seek(mvhd))
        return {};
    const QByteArray header = file.read(12);
    if (header.size() < 12)
        return {};
    quint64 seconds = header.at(0) == 1 ? qFromBigEndian<quint64>(header.constData() + 4)
                                        : qFromBigEndian<quint32>(header.constData() + 4);
    if (seconds == 0)
        return {};
    // Counted from 1904, as the format says; a count too small for that is taken, as FFmpeg
    // takes it, as counted from 1970, which some writers do.
    constexpr quint64 FROM_1904 = 2'082'844'800;
    if (seconds >= FROM_1904)
        seconds -= FROM_1904;
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

struct MetadataCopy::Input
{
    TagLib::PropertyMap tags;
    std::vector<Picture> pictures;
    TagLib::String recorded; // the movie header's creation time, empty when there is none
};

MetadataCopy::MetadataCopy(const QString& input_file, const QString& format)
    : input_file(input_file), format(format)
{
    TagLib::FileRef ref = open_file(input_file);
    const QString recorded = recording_time_of(input_file);
    if (ref.isNull() && recorded.isEmpty())
        return;
    input = std::make_unique<Input>();
    if (!ref.isNull()) {
        input->tags = ref.file()->properties();
        input->pictures = pictures_of(ref.file());
        kept_source.tags_on_audio_stream = dynamic_cast<TagLib::Ogg::File*>(ref.file()) != nullptr;
        // An MP4's encoding tool names what wrote that file; FFmpeg names itself in the output.
        if (dynamic_cast<TagLib::MP4::File*>(ref.file()) != nullptr)
            input->tags.erase("ENCODEDBY");
    }
    input->recorded = TagLib::String(recorded.toStdString());
    for (const auto& [key, ffmpeg_key] : JOINED_NAMES) {
        const auto values = input->tags.find(key);
        if (values != input->tags.end() && values->second.size() > 1)
            kept_source.joined_tags.insert(
                QString::fromLatin1(ffmpeg_key),
                QString::fromStdString(values->second.toString(";").to8Bit(true)));
    }

    if (!cover_attached_in(format) || input->pictures.empty())
        return;
    const Picture& cover = input->pictures.front();
    cover_file = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("quillmoth-cover-XXXXXX")));
    if (cover_file->open() &&
        cover_file->write(cover.data.data(), cover.data.size()) == qint64(cover.data.size()) &&
        cover_file->flush()) {
        kept_source.cover_file = cover_file->fileName();
        kept_source.cover_mime = QString::fromStdString(cover.mime.to8Bit(true));
    }
}

MetadataCopy::~MetadataCopy() = default;

QString MetadataCopy::finish(const QString& written_file, QString* write_error)
{
    QString note;
    if (input && (tags_copied_into(format) || cover_copied_into(format))) {
        TagStream stream(written_file);
        TagLib::FileRef ref(&stream, false);
        bool written = !ref.isNull();
        if (written) {
            // FFmpeg's own tags stay where the input has none of that name.
            TagLib::PropertyMap tags = ref.file()->properties();
            for (const auto& [key, values] : input->tags)
                tags.replace(key, values);
            // A camera's clip says when it was shot only in its header, which FFmpeg maps into
            // no audio format's date tag. A date tag of its own, which TagLib reads of no
            // QuickTime file, FFmpeg has mapped already.
            if (!tags.contains("DATE") && !input->recorded.isEmpty())
                tags.replace("DATE", input->recorded);
            ref.file()->setProperties(tags);
            if (cover_copied_into(format) && !input->pictures.empty())
                put_pictures(ref.file(), input->pictures);
            // TagLib's default would add an ID3v1 tag beside FFmpeg's ID3v2 one, with a title cut
            // to 30 Latin-1 characters (empty in any other script), and copy its comment back
            // into the ID3v2 tag as a second one.
            auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file());
            written = mpeg != nullptr
                          ? mpeg->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers)
                          : ref.save();
        }
        *write_error = stream.write_error();
        if (!written)
            note = NOT_WRITTEN;
    }
    if (input) {
        const QString lost =
            not_kept_note(format, !input->pictures.empty(), !input->tags.isEmpty());
        note = joined_notes(note, lost);
    }
    // Last: TagLib's writing changes the time.
    copy_modification_time(input_file, written_file);
    return note;
}

bool copy_modification_time(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    struct stat input
    {
    };
    if (::stat(QFile::encodeName(from).constData(), &input) != 0)
        return false;
#ifdef Q_OS_DARWIN
    const timespec modified = input.st_mtimespec;
#else
    const timespec modified = input.st_mtim;
#endif
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    return ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0) == 0;
#else
    const QDateTime modified = QFileInfo(from).lastModified();
    QFile file(to);
    return modified.isValid() && file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
           file.setFileTime(modified, QFileDevice::FileModificationTime);
#endif
}
