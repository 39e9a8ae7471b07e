/*
 * Puts a batch's figures into the one-line texts shown while it runs and after it has ended. The
 * running line and the closing summary are gathered as lists and joined last, so a part that does
 * not apply leaves no stray separator. The summary starts from the outcome words and adds the
 * time.
 */
#include "batch_progress_text.h"

#include <QStringList>

namespace {

const QString FILE_COUNT_TEXT = QStringLiteral("File %1 of %2");
const QString THE_BATCH = QStringLiteral("the batch");
const QString PAUSED = QStringLiteral("Paused");
const QString CONVERTED = QStringLiteral("%1 converted");
const QString SKIPPED = QStringLiteral("%1 skipped");
const QString FAILED = QStringLiteral("%1 failed");
const QString CANCELLED = QStringLiteral("cancelled");

} // namespace

QString BatchProgressText::line(int current, int total, double fraction, qint64 elapsed_seconds,
                                qint64 seconds_left)
{
    QStringList parts{FILE_COUNT_TEXT.arg(current).arg(total), percent_text(fraction, THE_BATCH),
                      elapsed_text(elapsed_seconds)};
    // Negative stands for no estimate, and the line then ends with the elapsed time; zero is still
    // shown.
    if (seconds_left >= 0)
        parts << left.text(seconds_left);
    return parts.join(PROGRESS_SEPARATOR);
}

QString BatchProgressText::paused(const QString& line)
{
    return PAUSED + PROGRESS_SEPARATOR + line;
}

QStringList outcome_words(const BatchOutcome& outcome)
{
    // Present even at zero, so the list is never empty: 0 converted and 2 failed give "0
    // converted", "2 failed".
    QStringList words{CONVERTED.arg(outcome.converted)};
    if (outcome.skipped > 0)
        words << SKIPPED.arg(outcome.skipped);
    if (outcome.failed > 0)
        words << FAILED.arg(outcome.failed);
    if (outcome.cancelled)
        words << CANCELLED;
    return words;
}

QString BatchProgressText::summary(const BatchOutcome& outcome, qint64 elapsed_seconds)
{
    QStringList parts = outcome_words(outcome);
    // A cancelled batch's time says nothing of how long the whole would take.
    if (!outcome.cancelled)
        parts << duration_text(elapsed_seconds);
    return parts.join(PROGRESS_SEPARATOR);
}
