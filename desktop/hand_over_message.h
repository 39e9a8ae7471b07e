#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The one message a later start sends to the running program: the files it was given, as
// absolute paths. On the wire: HAND_OVER_MAGIC, the payload's length in four bytes (most
// significant first), then each path in UTF-8 followed by a zero byte, which no path holds.
// The receiver answers with HAND_OVER_ACK once it has the message whole.
inline constexpr char HAND_OVER_MAGIC[] = "quillmoth-hand-over-1\n";
inline constexpr char HAND_OVER_ACK = '\x06';
// Far beyond any command line; a folder's files come as the folder.
inline constexpr qsizetype MAX_HAND_OVER_PAYLOAD = 16 * 1024 * 1024;

// The message for paths; empty when it would exceed MAX_HAND_OVER_PAYLOAD.
QByteArray encode_hand_over(const QStringList& paths);

// Takes a message as its bytes arrive, from whoever sent them: it never holds more than one
// message's worth, and gives up at the first byte that cannot belong to a well-formed one.
class HandOverReader
{
public:
    enum class State { incomplete, complete, malformed };

    // How many more bytes the message can take; read no more than that from the sender.
    qsizetype bytes_wanted() const;
    State feed(QByteArrayView bytes);
    State state() const { return current; }
    // The paths of a complete message, in the order sent.
    const QStringList& paths() const { return decoded; }

private:
    State check_header();
    State decode_payload();

    QByteArray received;
    qsizetype payload_size = -1; // until the header is in
    State current = State::incomplete;
    QStringList decoded;
};
