#pragma once

#include "encoding/encoding_job.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

class ProbeChild;
class QTemporaryDir;

// The argument list that tries a job's settings on a moment of generated sound (and picture,
// unless audio only or a video copy, whose source no generated picture stands for): the
// options build_command gives for them, with the input made by FFmpeg's lavfi and the output
// `output`, a file of the job's format.
QStringList probe_command(const EncodingJob& settings, const QString& output);

// Asks FFmpeg itself whether a job's settings can work, before any file is converted: FFmpeg
// knows which rates, formats and containers its encoders take, and a table of our own would
// drift from the FFmpeg that is installed. One probe at a time, in a child the event loop
// watches; a newer request replaces the running one.
class SettingsProbe : public QObject
{
    Q_OBJECT

public:
    // Changes come in bursts as a user picks a format and its codec follows; only the
    // settings that stay this long are tried.
    static constexpr std::chrono::milliseconds SETTLE_TIME{300};
    // A probe that takes longer says nothing rather than guessing.
    static constexpr std::chrono::milliseconds TIME_LIMIT{15000};

    explicit SettingsProbe(QObject* parent = nullptr);
    // Kills a running probe and waits for it: none outlives the program.
    ~SettingsProbe() override;

    // Tries these settings once they have stayed for the settle time; their input and output
    // are not used.
    void request(const EncodingJob& settings);
    // Forgets a waiting request and ends a running probe, which then answers nothing.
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
    void end_running();
    void finish(const QString& reason);

    EncodingJob wanted{};
    QTimer settle;
    QTimer limit;
    ProbeChild* running = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    QString output;
};
