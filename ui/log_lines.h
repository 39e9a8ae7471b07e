#pragma once

#include <QString>

class QTextEdit;

// Appends `line` to the batch log as a paragraph of plain text (each line break of a
// multi-line message starts a paragraph of its own), and keeps the log at its bottom when it
// was there, as QTextEdit::append does.
void append_log_line(QTextEdit& log, const QString& line);
