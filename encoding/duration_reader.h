#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <optional>

class QEventLoop;
class QProcess;

// The length of a media file in seconds from what ffprobe prints for it (a bare number, or
// "N/A" for a stream that has no end); absent when it names no length.
std::optional<double> parse_probed_duration(QByteArrayView output);

// The ffprobe that comes with the given ffmpeg (in the same folder), or empty when there is
// none there.
QString ffprobe_beside(const QString& ffmpeg);

// How long to wait before the next probe so that probes, which have taken `spent` so far, take
// no more than `share` of the time since reading began (`since_start`).
std::chrono::milliseconds probe_pause(std::chrono::milliseconds spent,
                                      std::chrono::milliseconds since_start, double share);

// Reads the lengths of a batch's inputs with ffprobe, one file at a time, on a thread of its
// own and with the child at the lowest priority, so that the conversion running beside it is
// never held up. Everything it finds leaves through duration_read.
class DurationReader : public QThread
{
    Q_OBJECT

public:
    // A probe that takes longer than this is given up: that file's length stays unknown.
    static constexpr std::chrono::milliseconds PROBE_LIMIT{30000};
    // The most of the time that probing may take. Priority alone does not keep a probe from
    // slowing the conversion where no core is really spare (on a loaded machine, or in a
    // virtual machine, whose idle core is not free), and ffprobe spends most of its time
    // loading its libraries, whatever the file: a fiftieth bounds the cost on any machine, and
    // the batch line counts files until every length is in.
    static constexpr double PROBE_SHARE = 0.02;
    // The first probe waits this long: a batch shorter than that ends before its line would
    // show a time left, which is what the lengths are for.
    static constexpr std::chrono::milliseconds START_DELAY{5000};

    // How fast it reads; only tests change it.
    struct Pace
    {
        std::chrono::milliseconds probe_limit = PROBE_LIMIT;
        double share = PROBE_SHARE;
        std::chrono::milliseconds start_delay = START_DELAY;
        // Probes run on idle cores only (Linux's idle class). A test that waits for a probe's
        // result runs them merely niced: on a machine kept busy an idle-class probe may not
        // run at all until the load ends.
        bool idle_class = true;
    };

    DurationReader(QString ffprobe, QStringList files);
    DurationReader(QString ffprobe, QStringList files, Pace pace);
    // Stops and waits for the thread, so that no ffprobe outlives the reader.
    ~DurationReader() override;

    // Starts the thread at the lowest ordinary priority, not in Linux's idle class: this thread
    // forks, a fork holds the program's memory map locked while it copies it, and in the idle
    // class it could be kept waiting with that lock while the worker needs it. The probes
    // themselves run in the idle class.
    void start_reading() { start(QThread::LowestPriority); }
    // Main thread; returns at once. The running probe is killed and no further one starts.
    void stop();
    // Main thread; each returns at once. While paused no further probe starts (the running one
    // may end), and the paused time counts neither towards the start delay nor the share.
    void pause();
    void resume();

signals:
    // `index` counts from 0 in the order of the files; `seconds` is -1 when unknown.
    void duration_read(int index, double seconds);
    // First, at once: every file's size in bytes by index (0 when unknown), which stands in for
    // the lengths until they are read.
    void sizes_read(const QList<qint64>& sizes);
    // Just before ffprobe is started for the file: a probe killed at once leaves no other
    // trace.
    void probe_started(int index);

protected:
    void run() override;

private:
    Q_DISABLE_COPY_MOVE(DurationReader)

    using Clock = std::chrono::steady_clock;

    std::optional<double> probe(const QString& file);
    // The time spent reading so far, the paused time left out. Under probe_lock.
    std::chrono::milliseconds reading_time_locked() const;
    std::chrono::milliseconds reading_time();
    // Waits, on this thread, until the reading time has reached `moment`, or the reader is
    // stopped.
    void wait_until(std::chrono::milliseconds moment);
    // Waits, on this thread, for `span`, or without it until resumed; returns early when stopped.
    void rest(std::optional<std::chrono::milliseconds> span);

    const QString ffprobe;
    const QStringList files;
    const Pace pace;
    std::atomic_bool stopped{false};
    QMutex probe_lock;
    QProcess* running_probe = nullptr; // guarded by probe_lock
    QEventLoop* resting = nullptr;     // guarded by probe_lock
    bool paused = false;               // guarded by probe_lock
    Clock::time_point reading_since;   // guarded by probe_lock
    Clock::time_point paused_since;    // guarded by probe_lock: while paused
    Clock::duration paused_for{};      // guarded by probe_lock: since reading began
};
