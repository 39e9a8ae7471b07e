#pragma once

#include "encoding/encoding_job.h"

#include <QList>
#include <QString>

#include <optional>

// One entry of the input list as a batch takes it.
struct ListEntry
{
    QString input_file;
    // The folder it was read from, whose tree it keeps below the output folder; empty for a
    // file added on its own.
    QString source_folder;
};

// One job per entry, in the list's order: each has every setting of `settings` and its own
// input and output, the output named by the naming rule.
QList<EncodingJob> plan_jobs(const EncodingJob& settings, const QList<ListEntry>& entries,
                             const std::optional<QString>& output_folder);
