#pragma once

#include "batch/batch_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

// The list a command line makes: what "Add Folder..." and "Add Files" would list.
struct ConvertInputs
{
    QList<ListEntry> entries;
    // A line for each folder or name that could not be read.
    QStringList complaints;
};

// Each operand taken against working_dir: a folder adds its media files as "Add Folder..."
// does (its tree kept below the output folder), anything else joins as a file, even a missing
// one, whose job then fails saying why while the others convert.
ConvertInputs read_inputs(const QStringList& operands, const QString& working_dir);

// Which entries (by index, in list order) part `part` (from 1) of `parts` converts. Parts are
// made of album folders, every file of one folder in the same part, and depend on the list
// alone: tasks given the same list split it the same way, each file in exactly one part. The
// largest folders are placed first, each into the part with the fewest files so far.
QList<int> entries_of_part(const QList<ListEntry>& entries, int part, int parts);
