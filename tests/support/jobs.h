#pragma once

// Jobs as the window makes them, for tests that run the worker or a batch without a window.

#include "encoding/encoding_job.h"

#include <QString>

#include <optional>

// An audio-only job of input into output in `format` with `codec`, at 192 kb/s, 16 bits and
// `sample_rate` Hz.
inline EncodingJob audio_job(const QString& input, const QString& output, const QString& format,
                             const QString& codec,
                             const QString& sample_rate = QStringLiteral("44100"))
{
    return EncodingJob{input,        output,
                       format,       codec,
                       std::nullopt, QStringLiteral("192k"),
                       sample_rate,  QStringLiteral("16"),
                       std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt,
                       true};
}

// An audio-only mp3 job of input into output at 192 kb/s and 44.1 kHz.
inline EncodingJob mp3_job(const QString& input, const QString& output)
{
    return audio_job(input, output, QStringLiteral("mp3"), QStringLiteral("mp3"));
}
