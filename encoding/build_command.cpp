#include "build_command.h"

#include "encoding_job.h"
#include "ffmpeg_path.h"

QStringList build_command(const EncodingJob& job)
{
    // placeholder until the command rules land
    return {FFMPEG_PATH, QStringLiteral("-i"), job.input_file, QStringLiteral("-y"), job.output_file};
}
