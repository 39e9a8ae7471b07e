#pragma once

#include "batch/batch_run.h"
#include "batch/file_state.h"
#include "convert/convert_options.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <memory>

class SettingsProbe;

// The exit statuses of quillmoth-convert.
namespace convert_status {
inline constexpr int DONE = 0;        // every file converted or skipped
inline constexpr int FAILED = 1;      // a file failed
inline constexpr int USAGE = 2;       // bad usage, or settings FFmpeg refuses
inline constexpr int DISK_FULL = 3;   // stopped on a full output disk
inline constexpr int SIGNALLED = 128; // plus the signal's number
} // namespace convert_status

// One argument as a POSIX shell reads it back: bare when it is plain, else in single quotes.
QString shell_quoted(const QString& argument);

// A terminal's batch: the settings check, then the jobs through a BatchRun, each file's result
// as the window's log line on standard error, a status line (in place on a terminal, a plain
// line at most once a second otherwise) or JSON lines, and a summary at the end.
class ConvertRun : public QObject
{
    Q_OBJECT

public:
    // `failed_before` counts inputs that already failed (folders that could not be read).
    ConvertRun(QList<EncodingJob> jobs, const ConvertOptions& options, int failed_before);
    ~ConvertRun() override;

    void start();
    // A stop signal: ends the batch as the window's Cancel does, then exits 128 + signal.
    void stop(int signal);

signals:
    void ended(int status);

private:
    Q_DISABLE_COPY_MOVE(ConvertRun)

    void start_batch();
    void on_state(int index, FileState state, const QString& message, const QString& cause);
    void on_out_of_room(int index, const QString& title, const QString& text);
    void on_finished();
    void show_status(bool now);
    QString status_line() const;
    void clear_status();
    void print_err(const QString& line);
    void print_json(const QJsonObject& object);
    void end(int status);

    QList<EncodingJob> jobs;
    const ConvertOptions options;
    const int failed_before;
    const bool on_terminal;

    std::unique_ptr<SettingsProbe> probe;
    std::unique_ptr<BatchRun> batch;
    QElapsedTimer clock;
    QTimer status_timer;
    bool status_shown = false;
    QString last_status;
    QString file_line;
    QString batch_line;
    QMap<int, double> running; // by index: share done, -1 while unknown
    QList<bool> started;       // by index
    int done = 0;
    int stop_signal = 0;
    bool disk_full = false;
    bool ending = false;
};

// The whole program: reads the command line, plans the batch and runs it; the exit status.
int run_convert(int argc, char** argv);
