#pragma once

#include <QString>

// Whether `path` can be read as a file from its start to its end: false for a folder, a named
// pipe (which holds its reader until something writes to it), a device or a socket. A missing
// path is left to FFmpeg, which says so in its own words.
bool is_readable_as_file(const QString& path);

// Why a job must fail before FFmpeg runs for it, as the log shows it; empty when it may run.
// Catches what would otherwise block for the hour the time limit allows, or convert a whole
// file to fail only when it takes its name.
QString unusable_job(const QString& input_file, const QString& output_file);
