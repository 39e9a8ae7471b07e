#pragma once

// The real benches' material: a short clip made by FFmpeg, and the job that converts it.

#include "encoding/encoding_job.h"
#include "encoding/ffmpeg_path.h"

#include <QProcess>
#include <QString>

// A 160x120 video with sound, made with the FFmpeg at FFMPEG_PATH.
inline void make_short_clip(const QString& path, const QString& seconds = QStringLiteral("0.5"))
{
    QProcess make;
    make.start(FFMPEG_PATH,
               {"-v", "error", "-f", "lavfi", "-i",
                "testsrc=size=160x120:rate=25:duration=" + seconds, "-f", "lavfi", "-i",
                "sine=duration=" + seconds, "-c:v", "mpeg4", "-c:a", "flac", path});
    make.waitForFinished(-1);
}

// Its conversion to mp4 with the window's default video settings.
inline EncodingJob mp4_job(const QString& input, const QString& output)
{
    return EncodingJob{input,
                       output,
                       "mp4",
                       "aac",
                       QStringLiteral("libx264"),
                       "192k",
                       "44100",
                       "16",
                       QStringLiteral("2000k"),
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       false};
}
