#pragma once

#include "encoding/failure_cause.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// The end of FFmpeg's error text, decoded as it arrives so that a character split between two
// reads decodes as it would in one piece, and trimmed so that a child writing without end
// cannot grow the program's memory.
class ErrorTail
{
public:
    // The message keeps this many characters of the error text.
    static constexpr qsizetype MESSAGE_TAIL = 500;
    // Decoded text held at most, between two trims.
    static constexpr qsizetype MAX_HELD = 8 * MESSAGE_TAIL;

    void append(const QByteArray& bytes);

    // The last 500 UTF-16 units (what QString::right gives), one fewer when the cut would
    // leave half of a surrogate pair at the front. Bytes of an unfinished character at the
    // very end are dropped, as one decoder call over the whole output would drop them.
    QString last_characters();

    // The line that says why FFmpeg failed, from all it wrote: the message's tail may hold only
    // the wrap-ups that follow it. Empty when no line says more than the banner and stats.
    QString cause();

    // FFmpeg's line saying that it could not finish writing its output (the trailer, or the
    // file's close), from anywhere in what it wrote: FFmpeg 5.1 exits 0 after such a failure,
    // leaving a file cut short. Empty when it said none.
    QString output_failure();

    // Decoded characters held now; never more than MAX_HELD.
    qsizetype held() const { return text.size(); }

private:
    static constexpr qsizetype KEEP = 4 * MESSAGE_TAIL;

    // Drops the first `count` characters of `from`, remembering a cause among them.
    void drop_front(QString& from, qsizetype count);

    QStringDecoder decoder{QStringConverter::System};
    bool pending_cr = false;
    // Looks for the output's failure in the complete lines of `chunk`, after the partial line
    // that the last chunk ended with.
    void watch_for_output_failure(const QString& chunk);

    QString text;
    FailureCause dropped_cause; // the best among the text no longer held
    QString unfinished_line;    // the end of what came, after its last line end
    QString write_failure;      // the first line that says the output could not be finished
};
