#pragma once

// The plain-shell side of the real benches: FFmpeg's argument lists as bash runs them, and a
// timed run of a shell command, against which the program's batch is measured.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

inline QString shell_quote(QString argument)
{
    return u'\'' + argument.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// One line of a bash script that runs `command` (program first) with nothing on its standard
// input and its output dropped, as the worker's child has.
inline QString shell_line(const QStringList& command)
{
    QStringList quoted;
    for (const QString& argument : command)
        quoted << shell_quote(argument);
    return quoted.join(u' ') + QStringLiteral(" </dev/null >/dev/null 2>&1\n");
}

// Nanoseconds from the start of `program` with `arguments` to its end, its output dropped as
// the scripts drop FFmpeg's; says so on the standard error when it failed.
inline qint64 timed_run(const QString& program, const QStringList& arguments)
{
    QElapsedTimer clock;
    clock.start();
    QProcess shell;
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(QProcess::nullDevice());
    shell.start(program, arguments);
    shell.waitForFinished(-1);
    const qint64 ns = clock.nsecsElapsed();
    if (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        std::fprintf(stderr, "%s %s failed\n", qPrintable(program),
                     qPrintable(arguments.join(u' ')));
    return ns;
}
