#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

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
    // The same for a file another program is writing front to back: its bytes go to the decoder
    // as they are written, until `writer_done` is set and the rest has gone too.
    static LoudnessMeasurement of_growing_file(const QString& file,
                                               const std::atomic_bool& writer_done,
                                               const std::function<bool()>& go_on);
    // The loudness of several files' audio together, gated over all of their blocks as the
    // standard defines it for a programme made of them, not an average of their figures. Every
    // one must be valid.
    static double together(const QList<const LoudnessMeasurement*>& parts);

private:
    Q_DISABLE_COPY(LoudnessMeasurement)

    class Feed;
    static LoudnessMeasurement measure(const QString& file, const std::function<bool()>& go_on,
                                       Feed* feed);

    struct State;
    std::unique_ptr<State> state;
    double integrated = 0;
    double sample_peak = 0;
};

// A file measured while another program writes it, front to back: its bytes go to the decoder
// as they are written, on a thread of its own, so that the measurement ends soon after the
// writing. Only for containers written in order (can_follow); others are measured once
// written (LoudnessMeasurement::of_file).
class LoudnessFollower
{
public:
    static bool can_follow(const QString& format);

    // Begins at once; `go_on` as for of_file, asked on the follower's thread.
    LoudnessFollower(const QString& file, std::function<bool()> go_on);
    // Abandons a measurement not finished: the decoder is ended.
    ~LoudnessFollower();

    // The writer is done and its file complete: the rest is measured, and the whole returned.
    LoudnessMeasurement finish();

private:
    Q_DISABLE_COPY_MOVE(LoudnessFollower)

    std::atomic_bool writer_done{false};
    std::atomic_bool abandoned{false};
    LoudnessMeasurement result; // written by the thread, read once it has ended
    std::unique_ptr<QThread> thread;
};
