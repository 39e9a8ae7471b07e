/*
 * Builds the texts that the desktop shows for a batch from translated patterns, keeping no state
 * between calls.
 */
#include "desktop/batch_desktop_texts.h"

#include "batch/batch_progress_text.h"
#include "common/translated_text.h"

#include <QStringList>

namespace {

constexpr CountedText CONVERTING{{QT_TRANSLATE_NOOP("Quillmoth", "Converting 1 file")},
                                 {QT_TRANSLATE_N_NOOP("Quillmoth", "Converting %n files")}};
constexpr TranslatedText COUNTS_SEPARATOR =
    QT_TRANSLATE_NOOP3("Quillmoth", ", ", "between the counts of a finished batch");

} // namespace

QString inhibit_reason(int files)
{
    return CONVERTING.text(files);
}

QString finished_body(const BatchOutcome& outcome)
{
    return outcome_words(outcome).join(COUNTS_SEPARATOR.text());
}

QString portal_window_id(quintptr x11_window)
{
    // The id is written in base 16 without padding: 255 gives "x11:ff", while 0 gives an empty
    // string.
    return x11_window == 0 ? QString() : QStringLiteral("x11:") + QString::number(x11_window, 16);
}
