#include "encoding/error_tail.h"

namespace {

// What FFmpeg says when its output's last writes fail, as when the disk fills up as it writes
// the trailer; it exits 0 all the same.
constexpr QStringView WRITE_FAILURES[] = {u"Error writing trailer of ", u"Error closing file "};
// No line of FFmpeg's that names a failure is longer; beyond it a line is only kept in part.
constexpr qsizetype MAX_WATCHED_LINE = 4096;

// The first line of `lines` that holds a write failure, from the failure's own words on: a
// stats line that has not ended yet may stand before it on the same line.
QString first_write_failure(QStringView lines)
{
    qsizetype first = -1;
    for (const QStringView marker : WRITE_FAILURES) {
        const qsizetype at = lines.indexOf(marker);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    if (first < 0)
        return {};
    const qsizetype end = lines.indexOf(u'\n', first);
    return lines.mid(first, end < 0 ? -1 : end - first).trimmed().toString();
}

} // namespace

void ErrorTail::append(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    QString chunk = decoder(bytes);
    // A CR at the end of one read may be the first half of a CR LF split over two.
    if (pending_cr)
        chunk.prepend(u'\r');
    pending_cr = chunk.endsWith(u'\r');
    if (pending_cr)
        chunk.chop(1);
    chunk.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    chunk.replace(u'\r', u'\n');
    watch_for_output_failure(chunk);
    // A single read can be large; only its end can reach the message.
    if (chunk.size() > KEEP)
        drop_front(chunk, chunk.size() - KEEP);
    text += chunk;
    if (text.size() > 2 * KEEP)
        drop_front(text, text.size() - KEEP);
}

void ErrorTail::drop_front(QString& from, qsizetype count)
{
    const FailureCause found = failure_cause(QStringView(from).left(count));
    // A later line says as much as an earlier one of the same strength.
    if (found.strength != FailureCause::None && found.strength >= dropped_cause.strength)
        dropped_cause = found;
    from.remove(0, count);
}

QString ErrorTail::cause()
{
    const FailureCause held = failure_cause(text);
    return held.strength >= dropped_cause.strength ? held.line : dropped_cause.line;
}

QString ErrorTail::last_characters()
{
    if (pending_cr) {
        text += u'\n';
        pending_cr = false;
    }
    QString tail = text.right(MESSAGE_TAIL);
    if (!tail.isEmpty() && tail.front().isLowSurrogate())
        tail.remove(0, 1);
    return tail;
}

void ErrorTail::watch_for_output_failure(const QString& chunk)
{
    if (!write_failure.isEmpty())
        return;
    const qsizetype last_end = chunk.lastIndexOf(u'\n');
    if (last_end < 0) {
        unfinished_line += chunk;
        if (unfinished_line.size() > MAX_WATCHED_LINE)
            unfinished_line.remove(0, unfinished_line.size() - MAX_WATCHED_LINE);
        return;
    }
    write_failure =
        first_write_failure(QString(unfinished_line).append(QStringView(chunk).left(last_end + 1)));
    unfinished_line = chunk.mid(last_end + 1).right(MAX_WATCHED_LINE);
}

QString ErrorTail::output_failure()
{
    // The last line may have come without its end.
    if (write_failure.isEmpty())
        write_failure = first_write_failure(unfinished_line);
    return write_failure;
}
