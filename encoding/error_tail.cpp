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
        chunk.remove(0, chunk.size() - KEEP);
    text += chunk;
    if (text.size() > 2 * KEEP)
        text.remove(0, text.size() - KEEP);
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
