#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

// How far a whole batch has got and roughly how long it still takes. Each file weighs its
// length once read; until then its input's size stands in, at the pace of seconds per byte of
// the lengths read so far (or bytes are the measure while no length is known), and a file with
// neither weighs as much as the others do on average; with no sizes and no lengths, files are
// counted. Each running file counts with its own share when FFmpeg knows it.
//
// The time left with several files at once is the makespan of what is left, the longest first
// over the lanes that run them, at the pace each lane has kept while it ran: a long file that
// one lane still converts after the others have finished keeps the batch going that long.
class BatchEstimate
{
public:
    // No time left is given before the batch has run this long: its first seconds (FFmpeg's
    // start-up, the first file's header) say little about its pace.
    static constexpr double WARM_UP_SECONDS = 5.0;

    explicit BatchEstimate(int files = 0);

    // How many files convert at once; 1 unless told.
    void set_lanes(int lanes);
    // The length of the file at `index` (from 0) in seconds; 0 or less when it is unknown.
    void set_duration(int index, double seconds);
    // The size of the file at `index`'s input in bytes; 0 when unknown.
    void set_size(int index, qint64 bytes);
    // The file `current` (from 1) started after `elapsed` seconds of the batch.
    void file_started(int current, double elapsed);
    // The share (0..1) of the running file `current` (from 1), or -1 while it is unknown, and the
    // seconds its FFmpeg still takes at its own pace, -1 while unknown; nothing for a file
    // already done.
    void file_progress(int current, double fraction, qint64 seconds_left = -1);
    // The file `current` (from 1) has ended, whatever its outcome, after `elapsed` seconds of the
    // batch (negative when not told).
    void file_done(int current, double elapsed = -1);

    // 0..1. Never goes back, also when a length read changes what the files weigh.
    double fraction() const { return highest; }
    // Whole seconds, rounded up; -1 while there is no basis: before the warm-up is over or
    // while nothing is done.
    qint64 seconds_left(double elapsed_seconds) const;
    // The length of the file at `index` in seconds; -1 while it is unknown.
    double duration(int index) const { return durations.value(index, -1.0); }

private:
    // Adds (1) or takes away (-1) what file `index` counts for in the sums.
    void account(int index, int sign);
    double rate() const;        // seconds a byte of the lengths read with their sizes; 0 if none
    double mean_weight() const; // of a file with neither length nor size
    // What file `index` weighs now.
    double weight(int index) const;
    double total_weight() const;
    double done_weight() const; // the files done and the running files' shares
    void update();

    QList<double> durations; // -1 while unknown
    QList<qint64> sizes;     // 0 while unknown
    QList<bool> finished;
    QHash<int, double> running;    // the share of each running file, by index from 0
    QHash<int, double> started_at; // when each running file started, by index from 0
    QHash<int, qint64> own_left;   // each running file's time left at its own pace, by index
    int lanes = 1;
    int done = 0;             // files done
    int known = 0;            // durations known
    double known_seconds = 0; // of the known durations
    double sized_seconds = 0; // of the known durations whose file's size is known
    double sized_bytes = 0;   // and their sizes
    double unknown_bytes = 0; // sizes of the files whose duration is unknown
    int unknown_sized = 0;    // how many of those have a size
    int done_sized = 0;       // the files done weighed by size
    double done_seconds = 0;  // of the files done whose duration is known
    double done_bytes = 0;    // of the files done weighed by size
    int done_neither = 0;     // the files done with neither
    double busy_seconds = 0;  // lane-seconds the files done ran
    double highest = 0;
};
