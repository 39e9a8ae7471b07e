#pragma once

#include <QString>

// A file's result as the batch's log says it, in the window and on a terminal alike:
// "✓ clip_encoded.mp3: Success", "✗ ...: FFmpeg error: ...".
inline QString result_line(bool success, const QString& output_name, const QString& message)
{
    return QStringLiteral("%1 %2: %3")
        .arg(success ? QStringLiteral("\u2713") : QStringLiteral("\u2717"), output_name, message);
}
