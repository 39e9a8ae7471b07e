#pragma once

#include "encoding/encoding_job.h"
#include "encoding/job_result.h"
#include "encoding/loudness_meter.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The album `input_file` belongs to: its folder. Files listed through different spellings of
// one folder are one album.
QString album_key(const QString& input_file);

// ReplayGain for one batch: each converted output's track gain, measured and written into its
// hidden file before it takes the output's name, and the albums' gains. An album is the files
// of one input folder; its tags are written once the last of its files has ended, into outputs
// that are already in place, each through a copy beside it that is renamed over it, so that no
// output's name ever holds a file cut short. Jobs may end in any order and on any thread.
//
// An album with a failed or cancelled file keeps its track tags only, and its converted entries
// are told why. A skipped file's existing output belongs to its album all the same: when the
// album has any converted file, that output is measured and given the track and album tags too,
// so that a second run with "Skip" completes an album the first left unfinished. An album
// whose files were all skipped is left alone.
class AlbumGain
{
public:
    // Notes for entries by position (from 1), for their tooltips.
    using Notes = QList<std::pair<int, QString>>;

    // `go_on` is asked while a file is measured: it may wait while the batch is paused, and
    // false (a cancel) ends the measurement.
    AlbumGain(const QList<EncodingJob>& jobs, std::function<bool()> go_on);
    ~AlbumGain();

    // Before FFmpeg writes job `n` into `written_file`: where the container is written front to
    // back, its measurement follows the writing, so that little of it is left at the end.
    void follow(int n, const QString& written_file);
    // As soon as FFmpeg has finished job `n` into `written_file`, before anything else writes
    // into it: measures it, or ends the measurement that followed it.
    void measure(int n, const QString& written_file);
    // Then, once its other tags are in: writes its track tags. What the entry's tooltip says of
    // them; empty when they were written. A write into the file that failed leaves its reason
    // in `write_error`: the file may then be cut short.
    QString track(int n, const QString& written_file, QString* write_error);
    // Once job `n` has ended, its output in place or not: when its album is complete, the
    // album's tags are written. What the album's entries are told.
    Notes job_ended(int n, JobFate fate);
    // The batch is over: albums a cancel left unfinished keep their track tags only.
    Notes batch_ended();

private:
    Q_DISABLE_COPY_MOVE(AlbumGain)

    enum class Shortfall { None, Failed, Cancelled, Unmeasured };
    struct Album
    {
        QList<int> members; // positions from 1, in list order
        int ended = 0;
        Shortfall shortfall = Shortfall::None;
        bool closed = false;
    };
    struct Member
    {
        JobFate fate = JobFate::Failed;
        bool ended = false;
        LoudnessMeasurement measured; // a converted output's, once measured
    };

    // Outside the lock, by the one caller that closed the album.
    Notes finish_album(const Album& album);
    Notes shortfall_notes(const Album& album, Shortfall shortfall);

    const QList<EncodingJob> jobs;
    const std::function<bool()> go_on;
    QMutex lock; // guards albums and members
    std::vector<Album> albums;
    QList<int> album_of;         // by position - 1
    std::vector<Member> members; // by position - 1
    // Guarded by lock: the measurements that follow their files' writing, by position - 1.
    std::vector<std::unique_ptr<LoudnessFollower>> followers;
};
