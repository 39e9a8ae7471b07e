#pragma once

#include <QStringList>

struct EncodingJob;
struct FfmpegCommand;

// A job's command by its parts: FFMPEG_PATH, the input file, its settings as output options
// (from "-y" on) and the output file.
FfmpegCommand ffmpeg_command(const EncodingJob& job);

// The full argument vector for one job: FFMPEG_PATH first, the output file last.
QStringList build_command(const EncodingJob& job);
