#pragma once

#include <QStringList>

struct EncodingJob;

// The full argument vector for one job: FFMPEG_PATH first, the output file last.
QStringList build_command(const EncodingJob& job);
