/*
 * Answers two questions from one table of per-format rules: which codecs choosing a format
 * selects, and which audio codec its container gets for the one asked for. Both functions find the
 * row by exact name. A format without a row, such as mkv, changes nothing: no codec is selected
 * and the requested one comes back as it was.
 */
#include "encoding/output_formats.h"

#include <QLatin1String>

#include <initializer_list>

namespace {

struct FormatRule
{
    const char* format;
    // What choosing it selects: its codecs (null: the choice stays) and audio only.
    const char* audio_codec;
    const char* video_codec;
    bool audio_only;
    // The audio codecs its container takes (empty: any but `refused`), and the codec used in
    // place of any other (null: the container takes every codec).
    std::initializer_list<const char*> takes;
    const char* refused;
    const char* instead;
};

// `takes` and `refused` count only in a row whose `instead` is set; a rule added without it has no
// effect.
const FormatRule RULES[] = {
    {"wav", "pcm_s16le", nullptr, false, {}, nullptr, nullptr},
    {"aiff", "pcm_s16le", nullptr, false, {}, nullptr, nullptr},
    {"flac", "flac", nullptr, false, {}, nullptr, nullptr},
    {"mp3", "mp3", nullptr, true, {}, nullptr, nullptr},
    {"aac", "aac", nullptr, false, {}, nullptr, nullptr},
    {"m4a", "aac", nullptr, false, {}, nullptr, nullptr},
    {"ogg", "libvorbis", nullptr, false, {}, nullptr, nullptr},
    {"webm", "libvorbis", "libvpx-vp9", false, {"libvorbis", "libopus"}, nullptr, "libvorbis"},
    {"mpeg", "mp2", "mpeg2video", false, {"mp2", "mp3"}, nullptr, "mp2"},
    {"mpg", "mp2", "mpeg2video", false, {"mp2", "mp3"}, nullptr, "mp2"},
    {"mov", "aac", "libx264", false, {}, nullptr, nullptr},
    {"mp4", "aac", "libx264", false, {}, "libvorbis", "aac"},
    {"m4v", "aac", "libx264", false, {}, nullptr, nullptr},
    {"avi", nullptr, nullptr, false, {}, "libopus", "mp3"},
};

const FormatRule* rule_for(const QString& format)
{
    for (const FormatRule& rule : RULES) {
        if (format == QLatin1String(rule.format))
            return &rule;
    }
    return nullptr;
}

// A null pointer becomes an empty string, which FormatCodecs reads as a choice left alone.
QString text_of(const char* value)
{
    return value ? QString::fromLatin1(value) : QString();
}

} // namespace

FormatCodecs codecs_for_format(const QString& format)
{
    const FormatRule* rule = rule_for(format);
    if (rule == nullptr)
        return {};
    return {text_of(rule->audio_codec), text_of(rule->video_codec), rule->audio_only};
}

QString container_audio_codec(const QString& format, const QString& codec)
{
    const FormatRule* rule = rule_for(format);
    if (rule == nullptr || rule->instead == nullptr)
        return codec;
    // A filled list decides alone: webm keeps libopus, while aac matches nothing in the loop and
    // becomes libvorbis.
    if (rule->takes.size() > 0) {
        for (const char* taken : rule->takes) {
            if (codec == QLatin1String(taken))
                return codec;
        }
        return text_of(rule->instead);
    }
    // Without a list just the one refused codec is swapped: for mp4, libvorbis becomes aac and
    // flac stays flac.
    return codec == QLatin1String(rule->refused) ? text_of(rule->instead) : codec;
}
