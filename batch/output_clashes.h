#pragma once

#include "encoding/encoding_job.h"
#include "files/file_system_case.h"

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
// only in case where the file system ignores case (an output folder not made yet counts as
// the nearest existing folder above it does). The same file listed twice is no clash: it
// converts twice to the same result. type_of tells each folder's file system.
QList<OutputClash> find_output_clashes(const QList<EncodingJob>& jobs,
                                       const FileSystemTypeOf& type_of = file_system_type);
