#pragma once

#include "support/test_limits.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

// A D-Bus daemon of the test's own, listening in a temporary folder, where anyone may own any
// name and call anyone. It dies with the test, however the test ends. `address` stays empty if
// it could not be started.
class PrivateBus
{
public:
    PrivateBus()
    {
        const QString config = folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
            return;
        file.write(
            R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" +
            QFile::encodeName(folder.path()) + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        file.close();
#ifdef Q_OS_LINUX
        daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
        daemon.setStandardErrorFile(QProcess::nullDevice());
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        QDeadlineTimer deadline(WAIT_MS);
        QByteArray output;
        while (!output.contains('\n') && !deadline.hasExpired() &&
               daemon.state() != QProcess::NotRunning) {
            daemon.waitForReadyRead(200);
            output += daemon.readAllStandardOutput();
        }
        if (output.contains('\n'))
            address = QString::fromLatin1(output.left(output.indexOf('\n')));
    }
    ~PrivateBus()
    {
        daemon.kill();
        daemon.waitForFinished(WAIT_MS);
    }
    Q_DISABLE_COPY_MOVE(PrivateBus)

    QString address;

private:
    QTemporaryDir folder;
    QProcess daemon;
};
