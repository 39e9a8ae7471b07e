#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// A file's loudness as a player hears it: FFmpeg decodes the file's first audio stream to 32-bit
// float on a pipe, as a player would decode it, and libebur128 measures it, the way ReplayGain
// scanners do (ITU-R BS.1770 integrated loudness, gated; the highest sample).
class LoudnessMeasurement
{
public:
    LoudnessMeasurement();
    ~LoudnessMeasurement();
    LoudnessMeasurement(LoudnessMeasurement&&) noexcept;
    LoudnessMeasurement& operator=(LoudnessMeasurement&&) noexcept;

    // Whether the file was decoded and measured to its end.
    bool is_valid() const { return state != nullptr; }
    // Integrated loudness in LUFS; -infinity when every block lies below the gate (silence).
    double loudness() const { return integrated; }
    // The highest sample as a fraction of full scale, over every channel.
    double peak() const { return sample_peak; }

    // Measures `file` with the FFmpeg at FFMPEG_PATH. `go_on` is asked between the pipe's
    // reads: it may wait (a paused batch), and false stops the measurement, invalid.
    static LoudnessMeasurement of_file(const QString& file, const std::function<bool()>& go_on);
    // The loudness of several files' audio together, gated over all of their blocks as the
    // standard defines it for a programme made of them, not an average of their figures. Every
    // one must be valid.
    static double together(const QList<const LoudnessMeasurement*>& parts);

private:
    Q_DISABLE_COPY(LoudnessMeasurement)

    struct State;
    std::unique_ptr<State> state;
    double integrated = 0;
    double sample_peak = 0;
};
