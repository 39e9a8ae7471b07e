#pragma once

#include <QString>
#include <QStringList>

// The output formats and codecs the program offers, the settings' ranges and first values, and
// the rules that tie codecs to formats: one table, read by the window's choices, by the argument
// list and by the terminal's options.

// Each entry's text is itself the setting's value, in the order the window offers them.
inline const QStringList FORMATS = {"mp3", "wav", "flac", "aiff", "aac", "m4a",
                                    "ogg", "mp4", "mkv",  "avi",  "mov", "webm",
                                    "flv", "wmv", "mpeg", "mpg",  "m4v", "3gp"};
inline const QStringList AUDIO_CODECS = {"aac",       "mp3",      "mp2",       "libvorbis",
                                         "libopus",   "flac",     "pcm_s16le", "pcm_s24le",
                                         "pcm_s32le", "pcm_f32le"};
inline const QStringList BIT_DEPTHS = {"8", "16", "24", "32", "32f"};
inline const QStringList SAMPLE_RATES = {"22050", "44100", "48000", "96000", "192000"};
inline const QStringList VIDEO_CODECS = {"libx264",    "libx265", "libvpx-vp9", "mpeg4",
                                         "mpeg2video", "libxvid", "libx264rgb", "copy"};
// The frame rates beside the input's own.
inline const QStringList FRAME_RATE_VALUES = {"23.976", "24", "25", "29.97", "30", "50", "60"};
// The choices' first values.
inline const QString FIRST_BIT_DEPTH = QStringLiteral("16");
inline const QString FIRST_SAMPLE_RATE = QStringLiteral("44100");

// The numbers a setting takes, and its first value.
struct SettingRange
{
    int low;
    int high;
    int first;
};
constexpr SettingRange AUDIO_BITRATE_KBPS{64, 320, 192};
constexpr SettingRange VIDEO_BITRATE_KBPS{500, 50000, 2000};
// In pixels; 0 keeps the input's.
constexpr SettingRange VIDEO_WIDTH{0, 7680, 0};
constexpr SettingRange VIDEO_HEIGHT{0, 4320, 0};

// The video sizes offered at a press.
struct SizePreset
{
    const char* name;
    int width;
    int height;
};
constexpr SizePreset SIZE_PRESETS[] = {
    {"720p", 1280, 720}, {"1080p", 1920, 1080}, {"4K", 3840, 2160}};

// What choosing a format selects: its audio and video codecs (empty: the choice stays as it
// was) and whether it means audio only.
struct FormatCodecs
{
    QString audio_codec;
    QString video_codec;
    bool audio_only = false;
};
FormatCodecs codecs_for_format(const QString& format);

// The audio encoder that the container of `format` takes for `codec`: the codec itself, or
// the one used in its place where the container cannot hold it.
QString container_audio_codec(const QString& format, const QString& codec);
