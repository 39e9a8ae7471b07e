#pragma once

// Jobs as the window makes them, for tests that run the worker or a batch without a window.

#include "encoding/encoding_job.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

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

// An mp3 job of each file into output_dir, named as the window names it by default.
inline QList<EncodingJob> mp3_jobs(const QStringList& files, const QString& output_dir)
{
    QList<EncodingJob> jobs;
    for (const QString& file : files) {
        jobs.append(mp3_job(
            file, QDir(output_dir)
                      .filePath(QFileInfo(file).baseName() + QStringLiteral("_encoded.mp3"))));
    }
    return jobs;
}
