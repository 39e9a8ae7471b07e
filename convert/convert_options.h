#pragma once

#include "batch/batch_run.h"
#include "encoding/encoding_job.h"

#include <QString>
#include <QStringList>

// What a quillmoth-convert command line asks for. Every setting starts as the window's first
// state; --format then selects its codecs as the window's rule does, unless they are given.
struct ConvertOptions
{
    enum class Action { run, show_help, show_version, usage_error };

    Action action = Action::run;
    // For usage_error: the complaint, with the values allowed where a value was refused.
    QString error;

    // The shared settings of every job; input and output are each job's own.
    EncodingJob settings{};
    BatchChoices choices;
    // The files and folders named, in order, as given.
    QStringList operands;
    bool dry_run = false;
    bool json = false;
    // This run's part of the batch: the part-th (from 1) of parts.
    int part = 1;
    int parts = 1;
};

// arguments as the process got them, the program's name first. max_files_at_once is the
// highest --files-at-once the window offers on this machine.
ConvertOptions parse_convert_options(const QStringList& arguments, int max_files_at_once);

// The texts of --help and --version; each ends in a line break.
QString convert_usage_text();
QString convert_version_text();
