#pragma once

// Jobs as the window makes them, for tests that run the worker or a batch without a window.

#include "encoding/encoding_job.h"

#include <QString>

#include <optional>

// An audio-only mp3 job of input into output at 192 kb/s and 44.1 kHz.
inline EncodingJob mp3_job(const QString& input, const QString& output)
{
    return EncodingJob{input,
                       output,
                       QStringLiteral("mp3"),
                       QStringLiteral("mp3"),
                       std::nullopt,
                       QStringLiteral("192k"),
                       QStringLiteral("44100"),
                       QStringLiteral("16"),
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       true};
}
