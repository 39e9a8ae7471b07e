#pragma once

#include <QString>
#include <QStringView>

// The line of FFmpeg's error text that says what went wrong, picked from text whose line ends
// are already '\n'. FFmpeg's last line is usually a wrap-up ("Conversion failed!") and a short
// tail often starts inside its banner, so neither says why a file failed.
struct FailureCause
{
    // How much the line says: a banner, stream or stats line says nothing; a wrap-up such as
    // "Error initializing output stream" only that something failed.
    enum Strength { None, WrapUp, Other, Error };

    QString line; // "[libopus @ 0x...] " comes out as "libopus: "
    Strength strength = None;
};

// The last line that names an error, or when a run of them ends in the same reason ("...: No
// space left on device"), the first of that run; failing that the last line that says
// anything. Empty when no line says more than FFmpeg's banner and stats.
FailureCause failure_cause(QStringView error_text);

// Whether a failure's line ends in the system's reason for a full disk (ENOSPC), as FFmpeg
// writes it (always in English) or as the system's own language says it.
bool names_full_disk(QStringView line);
