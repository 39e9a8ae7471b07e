#pragma once

#include <QString>

// What a failed job leaves under an output's name is FFmpeg's partial work, unless the file
// was there before the job, when "-y" replaced a file the user had.
bool output_exists(const QString& output_file);
void remove_partial_output(const QString& output_file);
