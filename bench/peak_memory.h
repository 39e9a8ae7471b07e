#pragma once

// The benches that compare peak memory run each case in a fresh copy of themselves, so that the
// peak each reports is that case's own.

#include <QFile>
#include <QRegularExpression>
#include <QString>

// This process's peak resident memory (VmHWM) in KiB; -1 where /proc cannot tell.
inline qint64 peak_kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+)"));
    const QRegularExpressionMatch match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}
