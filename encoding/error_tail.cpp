#include "encoding/error_tail.h"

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
