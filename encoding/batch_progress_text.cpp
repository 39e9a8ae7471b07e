#include "batch_progress_text.h"

#include <QStringList>

namespace {

const QString FILE_COUNT_TEXT = QStringLiteral("File %1 of %2");
const QString THE_BATCH = QStringLiteral("the batch");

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
