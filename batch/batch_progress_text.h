#pragma once

#include "batch/batch_outcome.h"
#include "batch/progress_wording.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// How a batch ended, in words: "118 converted", "40 skipped", "2 failed", "cancelled"; the
// converted count always, the others when there are any.
QStringList outcome_words(const BatchOutcome& outcome);

// The line under the running file's line while a batch runs, such as
// "File 2 of 120 · 37% of the batch · 12:05 elapsed · about 20 min left". Its time left is
// held steady against flicker, as the file line's is.
class BatchProgressText
{
public:
    // `current` counts from 1; `fraction` 0..1; `seconds_left` -1 when there is no estimate.
    QString line(int current, int total, double fraction, qint64 elapsed_seconds,
                 qint64 seconds_left);
    // A paused batch's line: "Paused · " and the line as it stood.
    static QString paused(const QString& line);
    // What the line keeps once a batch is over: "118 converted · 40 skipped · 2 failed ·
    // 2:13:05", or "3 converted · cancelled".
    static QString summary(const BatchOutcome& outcome, qint64 elapsed_seconds);
    // A new batch: forget the time left shown for the last one.
    void reset() { left.reset(); }

private:
    TimeLeftText left;
};
