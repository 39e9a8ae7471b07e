#pragma once

#include <QString>
#include <QStringList>

// One FFmpeg command by its parts, so that what is added to a job's command (the file written
// aside, the kept metadata, the settings check's generated input) goes where it belongs by name,
// never by a position in the list.
struct FfmpegCommand
{
    QString program;
    // Options that read the input: they come before its "-i".
    QStringList input_options;
    QString input;
    // Options that write the output: after the input, before the output.
    QStringList output_options;
    QString output;

    // The argument vector: the program, the input options, "-i", the input, the output options
    // and the output.
    QStringList arguments() const;
};
