#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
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
