#include "encoding/ffmpeg_progress.h"

#include <algorithm>
#include <cmath>

namespace {

// "00:01:02.50", "-00:00:00.02", "123:04:05.6"; absent for "N/A" or anything else.
std::optional<double> parse_clock(QByteArrayView text)
{
    bool negative = false;
    if (text.startsWith('-')) {
        negative = true;
        text = text.sliced(1);
    }
    double parts[3] = {0, 0, 0};
    int part = 0;
    qsizetype i = 0;
    for (; part < 3; ++part) {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            parts[part] = parts[part] * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start)
            return std::nullopt;
        if (part < 2) {
            if (i >= text.size() || text[i] != ':')
                return std::nullopt;
            ++i;
        }
    }
    double seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            seconds += (text[i] - '0') * scale;
    }
    return negative ? -seconds : seconds;
}

// The value after `key` up to the next blank, with the blanks FFmpeg pads numbers with skipped.
std::optional<QByteArrayView> value_of(QByteArrayView line, QByteArrayView key)
{
    qsizetype at = line.indexOf(key);
    // "time=" must not match the end of another key.
    while (at > 0 && line[at - 1] != ' ')
        at = line.indexOf(key, at + 1);
    if (at < 0)
        return std::nullopt;
    qsizetype start = at + key.size();
    while (start < line.size() && line[start] == ' ')
        ++start;
    qsizetype end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != ',')
        ++end;
    return line.sliced(start, end - start);
}

bool is_stats_line(QByteArrayView line)
{
    return line.startsWith("frame=") || line.startsWith("size=") || line.startsWith("Lsize=");
}

} // namespace

bool FfmpegProgress::feed(QByteArrayView bytes)
{
    bool moved = false;
    qsizetype start = 0;
    // Each search runs ahead once, not once per line: a child may write CRs and never an LF.
    qsizetype cr = bytes.indexOf('\r');
    qsizetype lf = bytes.indexOf('\n');
    for (;;) {
        if (cr >= 0 && cr < start)
            cr = bytes.indexOf('\r', start);
        if (lf >= 0 && lf < start)
            lf = bytes.indexOf('\n', start);
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        if (end < 0)
            break;
        const QByteArrayView piece = bytes.sliced(start, end - start);
        // A line too long to have been kept in pieces is dropped also when it comes whole, so
        // that how the bytes were split never changes what is read.
        if (!dropping_long_line && partial.size() + piece.size() <= MAX_LINE) {
            if (partial.isEmpty()) {
                moved = take_line(piece) || moved;
            } else {
                partial += piece;
                moved = take_line(partial) || moved;
            }
        }
        partial.clear();
        dropping_long_line = false;
        start = end + 1;
    }
    const QByteArrayView rest = bytes.sliced(start);
    if (!dropping_long_line && partial.size() + rest.size() <= MAX_LINE) {
        partial += rest;
    } else {
        partial.clear();
        dropping_long_line = true;
    }
    return moved;
}

bool FfmpegProgress::take_line(QByteArrayView line)
{
    line = line.trimmed();
    if (!header_seen && line.startsWith("Duration:")) {
        header_seen = true;
        const auto text = value_of(line, "Duration:");
        const std::optional<double> seconds = text ? parse_clock(*text) : std::nullopt;
        if (seconds.has_value() && *seconds > 0)
            duration_seconds = seconds;
        return false;
    }
    if (!is_stats_line(line))
        return false;
    bool moved = false;
    // "N/A" and anything unreadable are no news; a negative time at the start counts as 0.
    const auto time_text = value_of(line, "time=");
    if (const auto time = time_text ? parse_clock(*time_text) : std::nullopt) {
        const double seconds = std::max(*time, 0.0);
        if (seconds > position_seconds) {
            position_seconds = seconds;
            moved = true;
        }
    }
    if (const auto frame = value_of(line, "frame=")) {
        bool ok = false;
        const qint64 count = frame->toLongLong(&ok);
        if (ok && count > frame_count) {
            frame_count = count;
            moved = true;
        }
    }
    return moved;
}

double FfmpegProgress::fraction() const
{
    if (!duration_seconds.has_value())
        return -1;
    return std::min(position_seconds / *duration_seconds, 0.99);
}

void TimeLeftEstimate::add(double wall_seconds, double media_seconds)
{
    // Samples closer than this say more about the pipe than about the pace.
    constexpr double MIN_STEP = 0.25;
    // How many wall seconds it takes a change of pace to show for about two thirds.
    constexpr double SMOOTHING_SECONDS = 4.0;

    if (!sample_wall.has_value()) {
        sample_wall = wall_seconds;
        sample_media = media_seconds;
        return;
    }
    const double step = wall_seconds - *sample_wall;
    if (step < MIN_STEP)
        return;
    const double pace = (media_seconds - sample_media) / step;
    if (!rate.has_value()) {
        rate = pace;
    } else {
        const double weight = 1 - std::exp(-step / SMOOTHING_SECONDS);
        rate = *rate + weight * (pace - *rate);
    }
    sample_wall = wall_seconds;
    sample_media = media_seconds;
}

qint64 TimeLeftEstimate::seconds_left(double wall_seconds, double media_left) const
{
    if (wall_seconds < WARM_UP_SECONDS || !rate.has_value() || *rate <= 0)
        return -1;
    const double seconds = std::ceil(std::max(media_left, 0.0) / *rate);
    // Compared before the conversion: a double beyond qint64's range has no defined conversion,
    // and the negated test also turns away NaN.
    if (!(seconds <= double(MAX_SECONDS_LEFT)))
        return -1;
    return static_cast<qint64>(seconds);
}
