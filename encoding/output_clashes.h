#pragma once

#include "encoding_job.h"

#include <QList>
#include <QString>

// A job whose output would destroy something the batch still needs: an input (its own or
// another entry's), or the output of an entry that is a different file.
struct OutputClash
{
    enum class Kind { OverwritesInput, SharedOutput };

    Kind kind;
    QString input_file;  // the job that would write the output
    QString output_file; // as that job names it
    QString other_file;  // the input overwritten, or the earlier entry writing the same output
};

// At most one clash per job, in the order of the jobs. Paths are compared as files, not as
// text: "..", symbolic links and a folder reached two ways meet, and so do names that differ
// only in case where the file system ignores case. The same file listed twice is no clash:
// it converts twice to the same result.
QList<OutputClash> find_output_clashes(const QList<EncodingJob>& jobs);
