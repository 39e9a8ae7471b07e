#pragma once

#include <QString>

// What a batch does with a job whose output name already holds a file.
enum class ExistingOutputs {
    Overwrite,        // convert it all the same
    Skip,             // leave the file and the job alone
    OverwriteIfOlder, // convert only when the input has changed since the output was made
};

// Why the job is not converted under `policy`, as the log shows it; empty when it is. Costs one
// look at the output, and for OverwriteIfOlder one at the input, so that a batch of tens of
// thousands of finished files goes by in moments.
QString skip_message(ExistingOutputs policy, const QString& input_file, const QString& output_file);
