#include "batch/file_progress_text.h"

#include "common/translated_text.h"

#include <QStringList>

namespace {

//: Fills %2 of "%1% of %2" (its percentage done): "40% of this file".
constexpr TranslatedText THIS_FILE{QT_TRANSLATE_NOOP("Quillmoth", "this file")};

//: The line under the status line while several files convert at once.
constexpr CountedText AT_ONCE{{QT_TRANSLATE_NOOP("Quillmoth", "1 file at once")},
                              {QT_TRANSLATE_N_NOOP("Quillmoth", "%n files at once")}};

} // namespace

QString FileProgressText::line(double fraction, qint64 elapsed_seconds, qint64 seconds_left)
{
    QStringList parts;
    if (fraction >= 0)
        parts << percent_text(fraction, THIS_FILE);
    parts << elapsed_text(elapsed_seconds);
    if (fraction >= 0 && seconds_left >= 0)
        parts << left.text(seconds_left);
    return parts.join(PROGRESS_SEPARATOR);
}

QString FileProgressText::running_line(int running, qint64 seconds_left)
{
    QStringList parts{AT_ONCE.text(running)};
    if (seconds_left >= 0)
        parts << left.text(seconds_left);
    return parts.join(PROGRESS_SEPARATOR);
}
