#pragma once

// The real benches' material: a short clip and tone tracks made by FFmpeg, the job that converts
// the clip, and how their rounds and the machine's load are told.

#include "encoding/encoding_job.h"
#include "encoding/ffmpeg_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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

// Two tones and a little noise, different in each channel and each track, so that the encoder
// has as much to do as with music: a FLAC track at each path (its folder made too), as many made
// at once as there are processor threads. Track n lasts seconds(n), its tones at level(n).
inline bool make_tone_tracks(const QStringList& paths, const std::function<QString(int)>& seconds,
                             const std::function<double(int)>& level)
{
    std::vector<std::unique_ptr<QProcess>> running;
    bool ok = true;
    const auto finish_one = [&] {
        running.front()->waitForFinished(-1);
        ok = ok && running.front()->exitStatus() == QProcess::NormalExit &&
             running.front()->exitCode() == 0;
        running.erase(running.begin());
    };
    for (int n = 0; n < static_cast<int>(paths.size()); ++n) {
        QDir().mkpath(QFileInfo(paths[n]).path());
        if (static_cast<int>(running.size()) >= QThread::idealThreadCount())
            finish_one();
        const double pitch = 220 + 15.0 * static_cast<double>(n % 40);
        const QString source = QStringLiteral("aevalsrc=%4*sin(2*PI*%1*t)+0.05*random(0)|"
                                              "%4*sin(2*PI*%2*t)+0.05*random(1)"
                                              ":s=44100:d=%3")
                                   .arg(pitch)
                                   .arg(pitch * 1.5)
                                   .arg(seconds(n))
                                   .arg(level(n));
        auto make = std::make_unique<QProcess>();
        make->setStandardInputFile(QProcess::nullDevice());
        make->start(FFMPEG_PATH,
                    {"-v", "error", "-f", "lavfi", "-i", source, "-c:a", "flac", "-y", paths[n]});
        running.push_back(std::move(make));
    }
    while (!running.empty())
        finish_one();
    return ok;
}

// The middle of the rounds' figures; of an even number, halfway between the two middle ones.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline QString load_average()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}
