#pragma once

// Processes as /proc shows them, for tests that must see what their children left running, and
// children run to their end within a test's limit.

#include "support/test_limits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTest>

#include <functional>

// The processes whose command line holds this text.
inline QList<qint64> processes_naming(const QString& text)
{
    const QByteArray wanted = QFile::encodeName(text);
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool is_pid = false;
        const qint64 pid = entry.toLongLong(&is_pid);
        QFile command_line(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (is_pid && command_line.open(QIODevice::ReadOnly) &&
            command_line.readAll().contains(wanted))
            found << pid;
    }
    return found;
}

// Runs a program to its end, killing it once WAIT_MS have passed: its exit code, or -1 when it
// did not start, did not end in time or crashed. What it writes to stderr goes into `errors`,
// to stdout into `output`; what is not asked for goes on to the test's own, to say why it failed.
inline int run_to_end(const QString& program, const QStringList& arguments,
                      QByteArray* errors = nullptr, QByteArray* output = nullptr)
{
    QProcess process;
    if (errors == nullptr)
        process.setProcessChannelMode(output == nullptr ? QProcess::ForwardedChannels
                                                        : QProcess::ForwardedErrorChannel);
    else if (output == nullptr)
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(WAIT_MS);
    if (!ended) {
        process.kill();
        process.waitForFinished(WAIT_MS);
    }
    if (errors != nullptr)
        *errors = process.readAllStandardError();
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Runs the event loop for `ms` while `still_true` keeps holding; false as soon as it does not.
inline bool holds_for(int ms, const std::function<bool()>& still_true)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (!still_true())
            return false;
        QTest::qWait(10);
    }
    return still_true();
}

// The state letter and the process group of a process, from /proc; empty when it is gone.
// A killed grandchild whose parent died too may stay a zombie here: no init reaps it.
struct ProcessState
{
    char state = 0;
    int group = 0;
};

inline ProcessState process_state(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ppid pgrp ...", where the name may hold blanks and parentheses.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3 || fields.at(0).isEmpty())
        return {};
    return {fields.at(0).at(0), fields.at(2).toInt()};
}

inline bool process_ended(int pid)
{
    const char state = process_state(pid).state;
    return state == 0 || state == 'Z' || state == 'X';
}

// The processes of a group that have not ended.
inline QList<int> running_in_group(int group)
{
    QList<int> running;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool is_pid = false;
        const int pid = entry.toInt(&is_pid);
        if (is_pid && process_state(pid).group == group && !process_ended(pid))
            running.append(pid);
    }
    return running;
}

// True when no process listed in the fake ffmpeg's pid file (one pid a line) still runs.
inline bool no_fake_ffmpeg_alive(const QString& pids_path)
{
    QFile pids(pids_path);
    if (!pids.open(QIODevice::ReadOnly))
        return true;
    bool none = true;
    for (const QByteArray& line : pids.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (!process_ended(line.toInt())) {
            qWarning("fake ffmpeg %s still exists", line.constData());
            none = false;
        }
    }
    return none;
}
