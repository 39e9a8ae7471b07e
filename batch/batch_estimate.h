#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

// How far a whole batch has got and roughly how long it still takes. It counts media time once
// the length of every file is known, and files until then (or for good, when a length cannot
// be known, as for a stream); each running file counts with its own share when FFmpeg knows it,
// so that with several at once the time left follows their combined pace.
class BatchEstimate
{
public:
    // No time left is given before the batch has run this long: its first seconds (FFmpeg's
    // start-up, the first file's header) say little about its pace.
    static constexpr double WARM_UP_SECONDS = 5.0;

    explicit BatchEstimate(int files = 0);

    // The length of the file at `index` (from 0) in seconds; 0 or less when it is unknown.
    void set_duration(int index, double seconds);
    // The length of the file at `index` in seconds; -1 while it is unknown.
    double duration(int index) const { return durations.value(index, -1.0); }
    // The share (0..1) of the running file `current` (from 1), or -1 while it is unknown; nothing
    // for a file already done.
    void file_progress(int current, double fraction);
    // The file `current` (from 1) has ended, whatever its outcome.
    void file_done(int current);

    // 0..1. Never goes back, also when the count turns from files to media time.
    double fraction() const { return highest; }
    // Whole seconds, rounded up; -1 while there is no basis: before the warm-up is over or
    // while nothing is done.
    qint64 seconds_left(double elapsed_seconds) const;
    bool counts_media_time() const;

private:
    void update();

    QList<double> durations; // -1 while unknown
    QList<bool> finished;
    QHash<int, double> running; // the share of each running file, by index from 0
    int done = 0;
    int known = 0;            // durations known
    double total_seconds = 0; // of the known durations
    double done_seconds = 0;  // of the files done whose duration is known
    double highest = 0;
};
