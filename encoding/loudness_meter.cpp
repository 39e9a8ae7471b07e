#include "encoding/loudness_meter.h"

#include "encoding/child_tie.h"
#include "encoding/ffmpeg_path.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ebur128.h>
#include <vector>

namespace {

// A decoder that sends nothing for this long is taken as hung.
constexpr int STALL_MS = 5 * 60 * 1000;
// How long each wait for the pipe lasts before `go_on` is asked again.
constexpr int POLL_MS = 250;
// How often a file being written is looked at for what it has gained.
constexpr int FEED_POLL_MS = 10;

// The WAV header FFmpeg writes on a pipe: the decoded stream's channels and rate, then the data
// chunk, whose size on a pipe is not known; the samples run to the end.
struct WavHeader
{
    unsigned channels = 0;
    unsigned long rate = 0;
    qsizetype data_start = 0; // 0 while the header is not complete
    bool is_float = false;
};

WavHeader read_header(const QByteArray& bytes)
{
    WavHeader header;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return header;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (id == "data") {
            header.data_start = at + 8;
            return header;
        }
        if (at + 8 + qsizetype(size) > bytes.size())
            return header;
        if (id == "fmt " && size >= 16) {
            const char* fmt = bytes.constData() + at + 8;
            const quint16 tag = qFromLittleEndian<quint16>(fmt);
            header.channels = qFromLittleEndian<quint16>(fmt + 2);
            header.rate = qFromLittleEndian<quint32>(fmt + 4);
            const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
            // 3 is IEEE float; 0xFFFE (extensible) carries it in its sub-format.
            header.is_float = bits == 32 && (tag == 3 || tag == 0xFFFE);
        }
        at += 8 + size + (size & 1);
    }
    return header;
}

} // namespace

struct LoudnessMeasurement::State
{
    explicit State(ebur128_state* meter) : meter(meter) {}
    ~State() { ebur128_destroy(&meter); }
    Q_DISABLE_COPY_MOVE(State)
    ebur128_state* meter;
};

LoudnessMeasurement::LoudnessMeasurement() = default;
LoudnessMeasurement::~LoudnessMeasurement() = default;
LoudnessMeasurement::LoudnessMeasurement(LoudnessMeasurement&&) noexcept = default;
LoudnessMeasurement& LoudnessMeasurement::operator=(LoudnessMeasurement&&) noexcept = default;

// What a followed file's decoder is fed: the file's bytes as its writer adds them, until the
// writer is done and every byte has gone.
class LoudnessMeasurement::Feed
{
public:
    Feed(const QString& file, const std::atomic_bool& writer_done)
        : file(file), writer_done(writer_done)
    {
        // Unbuffered, so that a read at the end sees what was written after it.
        this->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool is_done() const { return done; }

    // Hands the decoder what the file has gained, and ends its input once all of it has gone.
    void pump(QProcess& decoder)
    {
        if (done || decoder.bytesToWrite() > FEED_BYTES)
            return;
        // Read after the writer was seen done, so that its last bytes are not missed.
        const bool last = writer_done;
        const QByteArray bytes = file.read(FEED_BYTES);
        if (!bytes.isEmpty()) {
            decoder.write(bytes);
        } else if (last && decoder.bytesToWrite() == 0) {
            decoder.closeWriteChannel();
            done = true;
        }
    }

private:
    static constexpr qint64 FEED_BYTES = 1 << 20;
    QFile file;
    const std::atomic_bool& writer_done;
    bool done = false;
};

LoudnessMeasurement LoudnessMeasurement::of_file(const QString& file,
                                                 const std::function<bool()>& go_on)
{
    return measure(file, go_on, nullptr);
}

LoudnessMeasurement LoudnessMeasurement::of_growing_file(const QString& file,
                                                         const std::atomic_bool& writer_done,
                                                         const std::function<bool()>& go_on)
{
    Feed feed(file, writer_done);
    return measure(file, go_on, &feed);
}

LoudnessMeasurement LoudnessMeasurement::measure(const QString& file,
                                                 const std::function<bool()>& go_on, Feed* feed)
{
    LoudnessMeasurement measured;
    ChildTie tie;
    QProcess decoder;
    decoder.setProgram(FFMPEG_PATH);
    // The first audio stream as the decoder gives it: its own rate and channels, so nothing is
    // resampled or mixed before it is measured.
    const QString input = feed != nullptr ? QStringLiteral("pipe:0") : file;
    decoder.setArguments(
        {"-v", "error", "-i", input, "-map", "0:a:0", "-c:a", "pcm_f32le", "-f", "wav", "-"});
    decoder.setStandardErrorFile(QProcess::nullDevice());
    tie.prepare_start(decoder);
    if (feed != nullptr)
        decoder.setStandardInputFile(QString()); // a pipe, which the feed fills
    decoder.start(feed != nullptr ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    tie.adopt_started_child(decoder);
    if (!decoder.waitForStarted())
        return measured;

    QByteArray pending;
    WavHeader header;
    ebur128_state* meter = nullptr;
    bool broken = false;
    QElapsedTimer stalled;
    stalled.start();
    const auto feed_meter = [&](const QByteArray& bytes) {
        pending.append(bytes);
        if (header.data_start == 0) {
            header = read_header(pending);
            if (header.data_start == 0)
                return;
            if (!header.is_float || header.channels == 0 || header.rate == 0) {
                broken = true;
                return;
            }
            meter = ebur128_init(header.channels, header.rate,
                                 EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
            if (meter == nullptr) {
                broken = true;
                return;
            }
            measured.state = std::make_unique<State>(meter);
            pending.remove(0, header.data_start);
        }
        const qsizetype frame_bytes = qsizetype(header.channels) * 4;
        const qsizetype frames = pending.size() / frame_bytes;
        if (frames == 0)
            return;
        // The pipe's bytes carry no alignment promise for floats.
        std::vector<float> samples(size_t(frames) * header.channels);
        std::memcpy(samples.data(), pending.constData(), size_t(frames * frame_bytes));
        if (ebur128_add_frames_float(meter, samples.data(), size_t(frames)) != EBUR128_SUCCESS)
            broken = true;
        pending.remove(0, frames * frame_bytes);
    };
    for (;;) {
        if (!go_on() || broken) {
            broken = true;
            kill_child(decoder);
            break;
        }
        if (feed != nullptr)
            feed->pump(decoder);
        // While the file is still being written, the feed is looked at often.
        const bool feeding = feed != nullptr && !feed->is_done();
        if (decoder.bytesAvailable() > 0 ||
            decoder.waitForReadyRead(feeding ? FEED_POLL_MS : POLL_MS)) {
            feed_meter(decoder.readAll());
            stalled.start();
            continue;
        }
        if (decoder.state() == QProcess::NotRunning)
            break;
        if (feeding)
            stalled.start();
        if (stalled.hasExpired(STALL_MS)) {
            broken = true;
            kill_child(decoder);
            break;
        }
    }
    decoder.waitForFinished(-1);
    feed_meter(decoder.readAll());
    const bool decoded = decoder.exitStatus() == QProcess::NormalExit && decoder.exitCode() == 0;
    if (broken || !decoded || !measured.state) {
        measured.state.reset();
        return measured;
    }
    ebur128_loudness_global(meter, &measured.integrated);
    double peak = 0;
    for (unsigned channel = 0; channel < header.channels; ++channel) {
        double channel_peak = 0;
        if (ebur128_sample_peak(meter, channel, &channel_peak) == EBUR128_SUCCESS)
            peak = std::max(peak, channel_peak);
    }
    measured.sample_peak = peak;
    return measured;
}

bool LoudnessFollower::can_follow(const QString& format)
{
    // Containers written front to back; mp4's index and wav's sizes come last.
    static const QStringList STREAMED{"mp3", "flac", "ogg", "opus"};
    return STREAMED.contains(format);
}

LoudnessFollower::LoudnessFollower(const QString& file, std::function<bool()> go_on)
{
    thread.reset(QThread::create([this, file, go_on = std::move(go_on)] {
        result = LoudnessMeasurement::of_growing_file(file, writer_done,
                                                      [&] { return !abandoned && go_on(); });
    }));
    thread->start();
}

LoudnessFollower::~LoudnessFollower()
{
    abandoned = true;
    thread->wait();
}

LoudnessMeasurement LoudnessFollower::finish()
{
    writer_done = true;
    thread->wait();
    return std::move(result);
}

double LoudnessMeasurement::together(const QList<const LoudnessMeasurement*>& parts)
{
    std::vector<ebur128_state*> meters;
    for (const LoudnessMeasurement* part : parts) {
        if (part->state)
            meters.push_back(part->state->meter);
    }
    double loudness = -HUGE_VAL;
    if (!meters.empty())
        ebur128_loudness_global_multiple(meters.data(), meters.size(), &loudness);
    return loudness;
}
