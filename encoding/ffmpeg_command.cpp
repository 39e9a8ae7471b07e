/*
 * Flattens a command's named parts into one list.
 */
#include "encoding/ffmpeg_command.h"

QStringList FfmpegCommand::arguments() const
{
    QStringList args;
    // The 4 are program, "-i", input and output.
    args.reserve(input_options.size() + output_options.size() + 4);
    args << program << input_options << QStringLiteral("-i") << input << output_options << output;
    return args;
}
