#include "encoding/failure_cause.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace {

constexpr qsizetype MAX_LINE = 1000;

// What FFmpeg writes on every run, failing or not: its banner, the streams, the stats. A cut tail
// may begin in the middle of one of these lines, so they are told apart by their insides too.
bool says_nothing(const QString& line)
{
    static const QRegularExpression noise(QStringLiteral(
        "^(ffmpeg version |built with |configuration: |Input #|Output #|Stream mapping:|"
        "Press \\[q\\]|size=|frame=|video:\\d|Conversion failed!)|"
        "--(enable|disable)-|\\d+\\.\\s*\\d+\\.\\d+ / +\\d+\\.\\s*\\d+\\.\\d+"));
    return noise.match(line).hasMatch();
}

// Lines that follow a cause and only say that the step around it failed.
bool is_wrap_up(const QString& line)
{
    static const QRegularExpression wrap_up(
        QStringLiteral("^(Error initializing output stream|Could not write header for output file|"
                       "Error while opening encoder|Error opening output files?\\b)"));
    return wrap_up.match(line).hasMatch();
}

bool names_error(const QString& line)
{
    static const QRegularExpression error(
        QStringLiteral("\\b(error|fail(ed|ure)?|invalid|unknown|unsupported|unable|cannot|"
                       "could not|not|no such|no space|denied|too (long|large|big)|required|"
                       "incorrect|impossible)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return error.match(line).hasMatch();
}

// The part after the last ": ", the system's description in "...: No space left on device".
QStringView reason(QStringView line)
{
    const qsizetype colon = line.lastIndexOf(u": ");
    return colon < 0 ? line : line.mid(colon + 2);
}

} // namespace

FailureCause failure_cause(QStringView error_text)
{
    // A component's own lines carry its address, which says nothing to a user.
    static const QRegularExpression component(
        QStringLiteral("^\\[([^\\]@]+?) @ 0x[0-9a-fA-F]+\\] "));
    QList<FailureCause> lines;
    for (QStringView raw : error_text.split(u'\n')) {
        // Indented lines are the banner's and the streams' details, and "Last message repeated".
        if (raw.isEmpty() || raw.front().isSpace())
            continue;
        // Stats lines are most of what a long run writes, and no message of FFmpeg's is
        // long: passed over before any pattern, so that a child writing without end costs
        // little more than the reading.
        if (raw.size() > MAX_LINE || raw.startsWith(u"size=") || raw.startsWith(u"frame="))
            continue;
        QString line = raw.trimmed().toString();
        if (line.isEmpty() || says_nothing(line))
            continue;
        line.replace(component, QStringLiteral("\\1: "));
        const FailureCause::Strength strength = is_wrap_up(line)    ? FailureCause::WrapUp
                                                : names_error(line) ? FailureCause::Error
                                                                    : FailureCause::Other;
        lines.append({line, strength});
    }
    FailureCause::Strength best = FailureCause::None;
    for (const FailureCause& line : std::as_const(lines))
        best = std::max(best, line.strength);
    qsizetype chosen = -1;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).strength != best)
            continue;
        if (chosen < 0)
            chosen = i;
        else if (best == FailureCause::Error &&
                 reason(lines.at(i).line) == reason(lines.at(chosen).line))
            chosen = i;
        else
            break;
    }
    return chosen < 0 ? FailureCause{} : lines.at(chosen);
}

bool names_full_disk(QStringView line)
{
    static const QString english = QStringLiteral("No space left on device");
    static const QString local = qt_error_string(ENOSPC);
    const QStringView trimmed = line.trimmed();
    return trimmed.endsWith(english, Qt::CaseInsensitive) ||
           (!local.isEmpty() && trimmed.endsWith(local, Qt::CaseInsensitive));
}
