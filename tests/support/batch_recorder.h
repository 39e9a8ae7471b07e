#pragma once

// What a batch and its worker tell, in order, as a window hears it: for tests that run a batch
// without one.

#include "batch/batch_run.h"
#include "encoding/encoding_thread.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class BatchRecorder
{
public:
    BatchRecorder() = default;
    BatchRecorder(const BatchRecorder&) = delete;
    BatchRecorder& operator=(const BatchRecorder&) = delete;

    // Forgets what an earlier batch told.
    void clear()
    {
        said.clear();
        finished = false;
    }

    // Records the batch's end and its two lines.
    void watch(BatchRun& run)
    {
        QObject::connect(&run, &BatchRun::finished, &listener, [this] {
            said << QStringLiteral("finished");
            finished = true;
        });
        QObject::connect(&run, &BatchRun::batch_line_changed, &listener,
                         [this](const QString& line) { said << QStringLiteral("batch ") + line; });
        QObject::connect(&run, &BatchRun::file_line_changed, &listener,
                         [this](const QString& line) { said << QStringLiteral("file ") + line; });
    }

    QStringList said; // everything the batch and its worker told, in order
    bool finished = false;
    // For BatchRun::start: what a window hears of the worker, after the batch has heard it.
    std::function<void(EncodingThread&)> receiver = [this](EncodingThread& worker) {
        QObject::connect(
            &worker, &EncodingThread::job_started, &listener,
            [this](int current, int total, const QString& name) {
                said << QStringLiteral("started %1/%2 %3").arg(current).arg(total).arg(name);
            });
        QObject::connect(
            &worker, &EncodingThread::job_complete, &listener,
            [this](const QString& output, bool success, const QString& message, int completed) {
                said << QStringLiteral("complete %1 %2 %3 %4")
                            .arg(QFileInfo(output).fileName(), success ? "ok" : "failed",
                                 message.section(u'\n', 0, 0))
                            .arg(completed);
            });
        QObject::connect(&worker, &EncodingThread::all_complete, &listener,
                         [this] { said << QStringLiteral("all"); });
    };

private:
    // Lives in the test's thread, so the worker's notifications reach it queued, as a window's do.
    QObject listener;
};
