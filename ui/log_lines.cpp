#include "ui/log_lines.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void append_log_line(QTextEdit& log, const QString& line)
{
    // QTextEdit::append guesses rich text line by line, so a file named "<b>bold<b>.wav" or an
    // HTML-looking FFmpeg message would be rendered instead of shown. Inserted as text, each
    // line break of a multi-line message still starts a paragraph of its own.
    QScrollBar* scroll_bar = log.verticalScrollBar();
    const bool at_bottom = scroll_bar->value() >= scroll_bar->maximum();
    QTextCursor cursor(log.document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!log.document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    cursor.endEditBlock();
    if (at_bottom)
        scroll_bar->setValue(scroll_bar->maximum());
}
