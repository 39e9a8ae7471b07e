#pragma once

#include <QString>

#include <optional>

// One input file's complete settings, each held as the text handed to FFmpeg.
// Made once by the window when a batch starts and never changed afterwards.
struct EncodingJob
{
    QString input_file;
    QString output_file;
    QString format;
    QString audio_codec;
    std::optional<QString> video_codec;
    QString audio_bitrate;
    QString sample_rate;
    QString bit_depth;
    std::optional<QString> video_bitrate;
    std::optional<int> video_width;
    std::optional<int> video_height;
    std::optional<QString> video_fps;
    bool audio_only;
};

// Absent, empty text and 0 all mean "not set"; every rule asks through these.
inline bool is_set(const std::optional<QString>& value)
{
    return value.has_value() && !value->isEmpty();
}

inline bool is_set(const std::optional<int>& value)
{
    return value.has_value() && *value != 0;
}
