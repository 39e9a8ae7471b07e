#pragma once

#include "support/test_limits.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

// An X server of the test's own, on the first free display, for tests that start the real
// program. `display` stays empty if it could not be started.
class Xvfb
{
public:
    explicit Xvfb(const QString& screen = QStringLiteral("1024x768x24"))
    {
        server.setProgram(QStringLiteral("Xvfb"));
        // -displayfd 1: the server picks a free display and writes its number to stdout.
        // -noreset: without it the server resets whenever its last client leaves, and a client
        // that connects during the reset is turned away.
        server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             screen});
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start();
        if (!server.waitForStarted(WAIT_MS))
            return;
        QDeadlineTimer deadline(WAIT_MS);
        QByteArray output;
        while (!output.contains('\n') && !deadline.hasExpired() &&
               server.state() == QProcess::Running) {
            server.waitForReadyRead(200);
            output += server.readAllStandardOutput();
        }
        if (!output.contains('\n'))
            return;
        // Telling its number is no promise that it takes clients yet: hand the display out only
        // once one got in.
        const QString named = QStringLiteral(":") + QString::fromLatin1(output.trimmed());
        while (!deadline.hasExpired() && server.state() == QProcess::Running) {
            QProcess probe;
            probe.start(QStringLiteral("xdpyinfo"), {QStringLiteral("-display"), named});
            if (probe.waitForFinished(WAIT_MS) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0) {
                display = named;
                return;
            }
            server.waitForFinished(100);
        }
    }
    ~Xvfb()
    {
        server.kill();
        server.waitForFinished(5000);
    }
    Q_DISABLE_COPY_MOVE(Xvfb)

    QString display;

private:
    QProcess server;
};
