/*
 * Writes and reads the hand-over message. The reader gathers bytes in `received` and moves through
 * two stages: until the header is whole, payload_size is -1 and the magic is checked as it grows;
 * then the announced length says when to decode. Once the state is malformed it stays so, and
 * bytes fed after a complete message make it malformed too.
 */
#include "desktop/hand_over_message.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Leaves out the literal's closing zero byte, which is not sent.
constexpr qsizetype MAGIC_SIZE = sizeof HAND_OVER_MAGIC - 1;
const QByteArrayView MAGIC(HAND_OVER_MAGIC, MAGIC_SIZE);
constexpr qsizetype HEADER_SIZE = MAGIC_SIZE + 4;

} // namespace

QByteArray encode_hand_over(const QStringList& paths)
{
    QByteArray payload;
    for (const QString& path : paths) {
        payload += path.toUtf8();
        payload += '\0';
        // Checked after each path, so an oversized list stops early instead of being built whole.
        if (payload.size() > MAX_HAND_OVER_PAYLOAD)
            return {};
    }
    const auto size = static_cast<quint32>(payload.size());
    QByteArray message(MAGIC.data(), MAGIC.size());
    // Most significant byte first: a size of 300 is sent as 00 00 01 2c.
    for (const int shift : {24, 16, 8, 0})
        message += static_cast<char>((size >> shift) & 0xff);
    return message + payload;
}

qsizetype HandOverReader::bytes_wanted() const
{
    if (current != State::incomplete)
        return 0;
    const qsizetype total = payload_size < 0 ? HEADER_SIZE : HEADER_SIZE + payload_size;
    return total - received.size();
}

HandOverReader::State HandOverReader::feed(QByteArrayView bytes)
{
    while (current == State::incomplete && !bytes.isEmpty()) {
        // The cap stops the first stage exactly at the header's end, so no payload byte is taken
        // before its length has been checked.
        const qsizetype taken = std::min(bytes.size(), bytes_wanted());
        received += bytes.first(taken);
        bytes = bytes.sliced(taken);
        if (payload_size < 0) {
            // Garbage is turned away at its first byte, not after a header's worth of it.
            const qsizetype magic_part = std::min(received.size(), MAGIC.size());
            if (QByteArrayView(received).first(magic_part) != MAGIC.first(magic_part))
                return current = State::malformed;
            if (received.size() == HEADER_SIZE)
                check_header();
        }
        // Not an else branch: a payload of length 0 is complete in the same pass that reads the
        // header.
        if (payload_size >= 0 && received.size() == HEADER_SIZE + payload_size)
            decode_payload();
    }
    // One message a sender, nothing after it.
    if (!bytes.isEmpty())
        current = State::malformed;
    return current;
}

HandOverReader::State HandOverReader::check_header()
{
    quint32 size = 0;
    for (qsizetype i = MAGIC.size(); i < HEADER_SIZE; ++i)
        size = (size << 8) | static_cast<quint8>(received.at(i));
    if (size > MAX_HAND_OVER_PAYLOAD)
        return current = State::malformed;
    payload_size = size;
    return current;
}

HandOverReader::State HandOverReader::decode_payload()
{
    const QByteArrayView payload = QByteArrayView(received).sliced(HEADER_SIZE);
    // The closing zero guarantees that indexOf below finds an end for every path.
    if (!payload.isEmpty() && !payload.endsWith('\0'))
        return current = State::malformed;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringList paths;
    qsizetype start = 0;
    while (start < payload.size()) {
        const qsizetype end = payload.indexOf('\0', start);
        const QString path = utf8(payload.sliced(start, end - start));
        // Relative names would be taken against the wrong working folder.
        if (utf8.hasError() || path.isEmpty() || !QDir::isAbsolutePath(path))
            return current = State::malformed;
        paths.append(path);
        start = end + 1;
    }
    // Stored only after every path has passed, so a bad one leaves no partial list.
    decoded = paths;
    received.clear();
    return current = State::complete;
}
