/*
 * Turns loudness and peak figures into tag text and writes them through TagLib into an encoded
 * output. write_replaygain opens the file over a TagStream, picks a writer by the concrete TagLib
 * file class and saves once at the end. The writers change only TagLib's tags in memory, so
 * nothing is in the file before that save. Each one first removes the gain tags already there and
 * then adds the new ones, so that a player does not find an old value beside a new one.
 */
#include "encoding/replaygain_tags.h"

#include "common/translated_text.h"
#include "encoding/tag_stream.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <taglib/aifffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace {

constexpr TranslatedText NOT_HELD{
    QT_TRANSLATE_NOOP("Quillmoth", "ReplayGain not written: %1 files cannot hold it")};

const char* const TRACK_GAIN = "REPLAYGAIN_TRACK_GAIN";
const char* const TRACK_PEAK = "REPLAYGAIN_TRACK_PEAK";
const char* const ALBUM_GAIN = "REPLAYGAIN_ALBUM_GAIN";
const char* const ALBUM_PEAK = "REPLAYGAIN_ALBUM_PEAK";
const char* const MP4_PREFIX = "----:com.apple.iTunes:";

// A gain tag of any spelling that players might read beside the new ones.
bool is_gain_name(const TagLib::String& name)
{
    // The prefix alone decides, so names that are not written here, such as
    // replaygain_reference_loudness, go as well.
    const TagLib::String upper = name.upper();
    return upper.startsWith("REPLAYGAIN_") || upper.startsWith("R128_");
}

// The tags of `tags` as name and text, in the order players list them.
QList<std::pair<QString, QString>> replaygain_fields(const ReplayGainTags& tags)
{
    QList<std::pair<QString, QString>> fields;
    // Silence has a loudness of -infinity and so no meaningful gain: the field is left out, while
    // the peak is still written.
    if (std::isfinite(tags.track.loudness))
        fields.append({TRACK_GAIN, gain_text(tags.track.loudness)});
    fields.append({TRACK_PEAK, peak_text(tags.track.peak)});
    if (tags.album) {
        if (std::isfinite(tags.album->loudness))
            fields.append({ALBUM_GAIN, gain_text(tags.album->loudness)});
        fields.append({ALBUM_PEAK, peak_text(tags.album->peak)});
    }
    return fields;
}

TagLib::String tag_string(const QString& text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

void write_id3v2(TagLib::ID3v2::Tag* id3, const ReplayGainTags& tags)
{
    // Collected first and removed afterwards, because removeFrame changes the very list that the
    // loop walks and deletes the frame.
    TagLib::ID3v2::FrameList stale;
    for (TagLib::ID3v2::Frame* frame : id3->frameList("TXXX")) {
        const auto* text = static_cast<TagLib::ID3v2::UserTextIdentificationFrame*>(frame);
        if (is_gain_name(text->description()))
            stale.append(frame);
    }
    for (TagLib::ID3v2::Frame* frame : stale)
        id3->removeFrame(frame);
    for (const auto& [name, text] : replaygain_fields(tags)) {
        auto* frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
        frame->setDescription(tag_string(name));
        frame->setText(tag_string(text));
        id3->addFrame(frame); // the tag owns it
    }
}

void remove_gain_fields(TagLib::Ogg::XiphComment* xiph)
{
    // Names are gathered before any removal, since removing a field while iterating would
    // invalidate the map's iterator.
    TagLib::StringList stale;
    for (const auto& [name, values] : xiph->fieldListMap()) {
        if (is_gain_name(name))
            stale.append(name);
    }
    for (const TagLib::String& name : stale)
        xiph->removeFields(name);
}

void write_xiph(TagLib::Ogg::XiphComment* xiph, const ReplayGainTags& tags)
{
    remove_gain_fields(xiph);
    for (const auto& [name, text] : replaygain_fields(tags))
        xiph->addField(tag_string(name), tag_string(text));
}

// Opus players read the R128 gains, in Q7.8 toward -23 LUFS, and no peak.
void write_opus(TagLib::Ogg::XiphComment* xiph, const ReplayGainTags& tags)
{
    // Takes out REPLAYGAIN_ fields copied from a source too, so only R128 gains remain; a silent
    // track ends up with no gain tag at all.
    remove_gain_fields(xiph);
    if (std::isfinite(tags.track.loudness))
        xiph->addField("R128_TRACK_GAIN", TagLib::String::number(r128_gain(tags.track.loudness)));
    if (tags.album && std::isfinite(tags.album->loudness))
        xiph->addField("R128_ALBUM_GAIN", TagLib::String::number(r128_gain(tags.album->loudness)));
}

void write_mp4(TagLib::MP4::Tag* mp4, const ReplayGainTags& tags)
{
    TagLib::StringList stale;
    // Both sides are compared in upper case, and the prefix is cut off before the name is judged:
    // "----:com.apple.iTunes:REPLAYGAIN_TRACK_GAIN" is tested as "REPLAYGAIN_TRACK_GAIN". Item
    // keys are case-sensitive, so without this removal an upper-case item would survive beside the
    // lower-case one set below.
    const TagLib::String prefix = TagLib::String(MP4_PREFIX).upper();
    for (const auto& [name, item] : mp4->itemMap()) {
        const TagLib::String upper = name.upper();
        if (upper.startsWith(prefix) && is_gain_name(upper.substr(prefix.size())))
            stale.append(name);
    }
    for (const TagLib::String& name : stale)
        mp4->removeItem(name);
    for (const auto& [name, text] : replaygain_fields(tags))
        mp4->setItem(TagLib::String(MP4_PREFIX) + tag_string(name.toLower()),
                     TagLib::MP4::Item(TagLib::StringList(tag_string(text))));
}

} // namespace

QString gain_text(double loudness)
{
    // A gain that raises the level carries no plus sign: -20 LUFS gives "2.00 dB".
    return QString::asprintf("%.2f dB", REPLAYGAIN_REFERENCE - loudness);
}

QString peak_text(double peak)
{
    return QString::asprintf("%.6f", peak);
}

int r128_gain(double loudness)
{
    // For -11.48 LUFS, -11.52 dB times 256 is -2949.12, rounded to -2949. The clamp keeps the
    // result within a signed 16-bit value: -200 LUFS would give 45312 and becomes 32767.
    const double q78 = std::round((R128_REFERENCE - loudness) * 256);
    return static_cast<int>(std::clamp(q78, -32768.0, 32767.0));
}

bool replaygain_held_by(const QString& format)
{
    static const QStringList HOLDING{"mp3", "flac", "ogg", "opus", "m4a",
                                     "mp4", "m4v",  "wav", "aiff"};
    return HOLDING.contains(format);
}

bool write_replaygain(const QString& file, const QString& format, const ReplayGainTags& tags,
                      QString* write_error)
{
    if (!replaygain_held_by(format))
        return false;
    // Declared before `ref`, so it is destroyed after it: FileRef uses the stream without owning
    // it. The `false` skips reading audio properties, which are not needed here.
    TagStream stream(file);
    TagLib::FileRef ref(&stream, false);
    if (ref.isNull())
        return false;
    TagLib::File* opened = ref.file();
    // Opus must be tested before the general Ogg class it derives from; otherwise an Opus file
    // would get REPLAYGAIN_ fields instead of R128 gains.
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(opened)) {
        write_opus(opus->tag(), tags);
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(opened)) {
        // `true` has TagLib create the comment when the file has none, as it does for the ID3v2
        // tag of an mp3 below.
        write_xiph(flac->xiphComment(true), tags);
    } else if (auto* ogg = dynamic_cast<TagLib::Ogg::File*>(opened)) {
        auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(ogg->tag());
        if (xiph == nullptr)
            return false;
        write_xiph(xiph, tags);
    } else if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(opened)) {
        write_id3v2(mpeg->ID3v2Tag(true), tags);
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(opened)) {
        write_id3v2(wav->ID3v2Tag(), tags);
    } else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(opened)) {
        write_id3v2(aiff->tag(), tags);
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(opened)) {
        if (mp4->tag() == nullptr)
            return false;
        write_mp4(mp4->tag(), tags);
    } else {
        return false;
    }
    const bool saved = ref.save();
    // Set only once a save was tried, and emptied if no write failed; the earlier returns leave
    // the caller's string as it was.
    if (write_error != nullptr)
        *write_error = stream.write_error();
    // A write failure noted by the stream makes the result false even where save() reports
    // success.
    return saved && stream.write_error().isEmpty();
}

QString replaygain_not_held_note(const QString& format)
{
    return NOT_HELD.text().arg(format);
}
