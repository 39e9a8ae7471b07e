#pragma once

#include <QString>

// How a job ended, for whoever counts them: a timed-out job and one whose FFmpeg could not be
// launched are Failed; the job that a cancel stops is Cancelled.
enum class JobFate { Converted, Skipped, Failed, Cancelled };

// The outcome of one job: success and the message the log shows, and its fate, decided where
// the job ended.
struct JobResult
{
    bool success = false;
    QString message;
    JobFate fate = JobFate::Failed;
};
