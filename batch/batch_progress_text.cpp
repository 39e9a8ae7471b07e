#include "batch/batch_progress_text.h"

#include "common/translated_text.h"

#include <QStringList>

namespace {

//: The batch line's first part; the parts are joined by " · ".
constexpr TranslatedText FILE_COUNT_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "File %1 of %2")};
//: Fills %2 of "%1% of %2" (its percentage done): "12% of the batch".
constexpr TranslatedText THE_BATCH{QT_TRANSLATE_NOOP("Quillmoth", "the batch")};
constexpr TranslatedText PAUSED = QT_TRANSLATE_NOOP3("Quillmoth", "Paused", "the batch line");
//: The counts after a batch, joined by " · " or ", ": "118 converted · 2 failed · 1:02:03".
constexpr TranslatedText CONVERTED{QT_TRANSLATE_N_NOOP("Quillmoth", "%n converted")};
constexpr TranslatedText SKIPPED{QT_TRANSLATE_N_NOOP("Quillmoth", "%n skipped")};
constexpr TranslatedText FAILED{QT_TRANSLATE_N_NOOP("Quillmoth", "%n failed")};
//: After the counts of a batch that was cancelled: "3 converted · cancelled".
constexpr TranslatedText CANCELLED =
    QT_TRANSLATE_NOOP3("Quillmoth", "cancelled", "a batch's outcome, after the counts");

} // namespace

QString BatchProgressText::line(int current, int total, double fraction, qint64 elapsed_seconds,
                                qint64 seconds_left)
{
    QStringList parts{FILE_COUNT_TEXT.arg(current).arg(total), percent_text(fraction, THE_BATCH),
                      elapsed_text(elapsed_seconds)};
    if (seconds_left >= 0)
        parts << left.text(seconds_left);
    return parts.join(PROGRESS_SEPARATOR);
}

QString BatchProgressText::paused(const QString& line)
{
    return PAUSED.text() + PROGRESS_SEPARATOR + line;
}

QStringList outcome_words(const BatchOutcome& outcome)
{
    QStringList words{CONVERTED.text(outcome.converted)};
    if (outcome.skipped > 0)
        words << SKIPPED.text(outcome.skipped);
    if (outcome.failed > 0)
        words << FAILED.text(outcome.failed);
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
