#pragma once

#include "encoding_job.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>

class QProcess;

// The outcome of one job: success and the message the log shows.
struct JobResult
{
    bool success;
    QString message;
};

// Runs one batch of jobs, one FFmpeg child at a time, on its own thread. Everything it has
// to say leaves through its signals; it never touches a widget.
class EncodingThread : public QThread
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DEFAULT_TIME_LIMIT = std::chrono::hours(1);

    explicit EncodingThread(QList<EncodingJob> jobs,
                            std::chrono::milliseconds time_limit = DEFAULT_TIME_LIMIT);
    // Cancels a running batch and waits for the thread, so it is never destroyed running.
    ~EncodingThread() override;

    // Main thread only; returns at once.
    void cancel();

    // Worker thread only.
    JobResult encode_file(const EncodingJob& job);

signals:
    void job_started(int current, int total, const QString& filename);
    void job_complete(const QString& output_file, bool success, const QString& message,
                      int completed);
    void all_complete();

protected:
    void run() override;

private:
    Q_DISABLE_COPY_MOVE(EncodingThread)

    const QList<EncodingJob> jobs;
    const std::chrono::milliseconds time_limit;
    std::atomic_bool is_cancelled{false};
    int completed_jobs = 0;

    QMutex process_lock;
    QProcess* current_process = nullptr; // guarded by process_lock
};
