#pragma once

#include <QString>

#include <utility>

// How a job ended, for whoever counts them: a timed-out job and one whose FFmpeg could not be
// launched are Failed; the job that a cancel stops is Cancelled.
enum class JobFate { Converted, Skipped, Failed, Cancelled };

// The outcome of one job: success and the message the log shows, and its fate, decided where
// the job ended.
struct JobResult
{
    JobResult() = default;
    JobResult(bool success, QString message, JobFate fate)
        : success(success), message(std::move(message)), fate(fate)
    {}

    bool success = false;
    QString message;
    JobFate fate = JobFate::Failed;
    // For a failed FFmpeg, the line of its error text that says why, which the message's tail
    // may have lost; empty when it said nothing that names a cause.
    QString cause;
    // Failed because the output's disk is full, as FFmpeg or the system said: the files after
    // it would only fill the disk again.
    bool disk_full = false;
    // What a converted file's output could not keep of its input's tags, cover art and dates;
    // empty when nothing was lost or nothing was asked to be kept.
    QString note;
};

// Two notes about one output as one, a line each; either may be empty.
inline QString joined_notes(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + u'\n' + second;
}
