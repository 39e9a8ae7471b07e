#pragma once

#include <QString>
#include <QtGlobal>

// The words both progress lines (the running file's and the batch's) are made of.

// Between the parts of a line: "43% of this file · 1:12 elapsed".
inline const QString PROGRESS_SEPARATOR = QStringLiteral(" \u00b7 ");

// "1:12", "1:02:05".
QString duration_text(qint64 seconds);
// "1:12 elapsed", "1:02:05 elapsed".
QString elapsed_text(qint64 seconds);
// "43% of this file": the share rounded down, so that 100% is never shown before the end.
QString percent_text(double fraction, const QString& of_what);

// "about 2 min left", held steady: a new estimate replaces the shown one only once it is a
// whole grain (10 s, a minute, five minutes) away from it, so that an estimate wavering
// around a rounding edge does not make the line flicker.
class TimeLeftText
{
public:
    QString text(qint64 seconds_left);
    // Forget the shown estimate: the next one shows as it is.
    void reset() { shown = -1; }

private:
    qint64 shown = -1;
};
