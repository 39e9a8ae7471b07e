#pragma once

#include <QString>

// The outcome of one job: success and the message the log shows.
struct JobResult
{
    bool success;
    QString message;
};

// How a job ended, for whoever counts them: a timed-out job and one whose FFmpeg could not be
// launched are Failed; the job that a cancel stops is Cancelled.
enum class JobFate { Converted, Skipped, Failed, Cancelled };
