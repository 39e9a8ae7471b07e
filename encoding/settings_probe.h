#pragma once

#include "encoding/encoding_job.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ProbeChild;
class QTemporaryDir;

// The sound a probe generates: a channel layout as FFmpeg names it ("stereo", "7.1", or "6c"
// for six channels without a named layout) and a rate in Hz.
struct ProbeSound
{
    QString layout;
    int rate = 0;

    bool operator==(const ProbeSound& other) const = default;
};

// What stands for the inputs while none of theirs is known.
ProbeSound stand_in_sound();

// The first audio stream's sound from what ffprobe prints for it with
// `-show_entries stream=sample_rate,channels,channel_layout -of default=noprint_wrappers=1`;
// absent when it names no rate or no channels.
std::optional<ProbeSound> parse_probed_sound(QByteArrayView output);

// The listed inputs whose sound the settings are tried on, at most `count`: first one of each
// folder and extension, in list order, then the others in list order. Files side by side with
// one extension are mostly of one kind (an album, a series), so a few reads cover a long list.
QStringList inputs_to_read(const QStringList& inputs, qsizetype count);

// The argument list that tries a job's settings on a moment of generated sound of the given
// kind (and picture, unless audio only or a video copy, whose source no generated picture
// stands for): the options build_command gives for them, with the input made by FFmpeg's lavfi
// and the output `output`, a file of the job's format.
QStringList probe_command(const EncodingJob& settings, const QString& output,
                          const ProbeSound& sound = stand_in_sound());

// Asks FFmpeg itself whether a job's settings can work, before any file is converted: FFmpeg
// knows which rates, layouts, formats and containers its encoders take, and a table of our own
// would drift from the FFmpeg that is installed. The settings are tried on the sound the batch
// will meet: the channel layout and rate of a few listed inputs, read with the ffprobe beside
// FFmpeg, one probe for each kind of sound; a stereo stand-in while no input's is known. One
// child at a time, which the event loop watches; a newer request replaces the running one.
class SettingsProbe : public QObject
{
    Q_OBJECT

public:
    // Changes come in bursts as a user picks a format and its codec follows; only the
    // settings that stay this long are tried.
    static constexpr std::chrono::milliseconds SETTLE_TIME{300};
    // A probe that takes longer says nothing rather than guessing.
    static constexpr std::chrono::milliseconds TIME_LIMIT{15000};
    // An input whose sound takes longer to read (a disk waking up) is taken as unknown.
    static constexpr std::chrono::milliseconds READ_LIMIT{5000};
    // The inputs read, and the kinds of sound tried, for one request at most: however long the
    // list, a check costs a few children.
    static constexpr qsizetype MAX_READS = 8;
    static constexpr qsizetype MAX_SOUNDS = 4;

    explicit SettingsProbe(QObject* parent = nullptr);
    // Kills a running child and waits for it: none outlives the program.
    ~SettingsProbe() override;

    // Tries these settings once they have stayed for the settle time; their input and output
    // are not used.
    void request(const EncodingJob& settings);
    // Where the listed inputs come from; asked once per check, when it starts.
    void set_input_list(std::function<QStringList()> listed);
    // The list has changed: once it has stayed for the settle time, these settings are tried
    // on the sounds of its inputs they have not met yet. Without an ffprobe no input's sound
    // can be known, and nothing happens.
    void inputs_changed(const EncodingJob& settings);
    // Forgets a waiting request and ends a running child, which then answers nothing.
    void cancel();
    bool is_busy() const;

    // Only tests change these.
    void set_settle_time(std::chrono::milliseconds time);
    void set_time_limit(std::chrono::milliseconds limit);

signals:
    // FFmpeg's line that says why the settings cannot work, or empty when they work or when
    // that could not be told (no FFmpeg, out of time).
    void answered(const QString& reason);

private:
    void start();
    void read_next();
    void try_next();
    void end_running();
    void finish(const QString& reason);
    // The kinds of sound of the inputs read, in their order, at most MAX_SOUNDS.
    QList<ProbeSound> sounds_to_try() const;
    // What is known of the current settings on this sound.
    const QString* found_for(const ProbeSound& sound) const;

    EncodingJob wanted{};
    std::function<QStringList()> listed_inputs;
    // The settings asked for since their stand-in was tried: an input list that changes
    // without an input's sound known starts no FFmpeg.
    bool stand_in_due = false;
    QTimer settle;
    QTimer limit;
    std::chrono::milliseconds time_limit = TIME_LIMIT;
    ProbeChild* running = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    QString output;

    QString ffprobe;
    QStringList sources;
    // Each input's sound once read; absent for one that has none or could not be read.
    QHash<QString, std::optional<ProbeSound>> read_sounds;
    // The current settings as a probe gives them to FFmpeg, and FFmpeg's answer for each sound
    // they have been tried on.
    QStringList tried_settings;
    QList<std::pair<ProbeSound, QString>> found;
};
