#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// How far one FFmpeg run has got, read from its standard error as it arrives: the input's
// length from the "Duration:" of its header, the position from the stats lines that FFmpeg
// rewrites twice a second ("frame= ... time=00:00:02.46 ...", ended by a lone CR).
class FfmpegProgress
{
public:
    // Stats and header lines are a few hundred bytes; a longer line is dropped whole rather than
    // kept, so a child that writes without line ends cannot grow memory.
    static constexpr qsizetype MAX_LINE = 4096;

    // True when a stats line moved the time or the frame count on.
    bool feed(QByteArrayView bytes);

    // Seconds; absent when the header says N/A, says 0, or has not come yet.
    std::optional<double> duration() const { return duration_seconds; }
    // The furthest time reported, in seconds; a negative time counts as 0.
    double position() const { return position_seconds; }
    qint64 frames() const { return frame_count; }
    // 0 to 0.99, or -1 while the duration is unknown. Never goes back. FFmpeg's last time often
    // lies past the header's duration, and the file is done only when the child has exited, so
    // the last hundredth is left to the job's end.
    double fraction() const;
    // Bytes of an unfinished line held until its end comes.
    qsizetype buffered() const { return partial.size(); }

private:
    bool take_line(QByteArrayView line);

    QByteArray partial;
    bool dropping_long_line = false;
    bool header_seen = false;
    std::optional<double> duration_seconds;
    double position_seconds = 0;
    qint64 frame_count = 0;
};

// Seconds left from the rate at which media time passes per wall-clock second, averaged so that
// one slow or fast stretch moves the estimate only a little.
class TimeLeftEstimate
{
public:
    // Nothing is estimated this early in a file: FFmpeg's first seconds (probing, encoder
    // start-up, look-ahead) say little about its pace.
    static constexpr double WARM_UP_SECONDS = 2.0;
    // A longer estimate comes from a rate that has all but stopped (frames moving while the
    // time stands still), not from a real pace: none is shown instead.
    static constexpr qint64 MAX_SECONDS_LEFT = 7 * 24 * 3600;

    // A position (media seconds) reached after `wall_seconds` since the file's start.
    void add(double wall_seconds, double media_seconds);
    // Whole seconds, rounded up, at most MAX_SECONDS_LEFT; -1 before the warm-up is over, while
    // no rate is known, and when the figure would exceed MAX_SECONDS_LEFT.
    qint64 seconds_left(double wall_seconds, double media_left) const;

private:
    std::optional<double> sample_wall;
    double sample_media = 0;
    std::optional<double> rate;
};
