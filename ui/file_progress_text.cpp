#include "file_progress_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString SEPARATOR = QStringLiteral(" \u00b7 ");
const QString PERCENT_TEXT = QStringLiteral("%1% of this file");
const QString ELAPSED_TEXT = QStringLiteral("%1 elapsed");
const QString SECONDS_LEFT_TEXT = QStringLiteral("about %1 s left");
const QString MINUTES_LEFT_TEXT = QStringLiteral("about %1 min left");
const QString HOURS_LEFT_TEXT = QStringLiteral("about %1 h left");
const QString HOURS_MINUTES_LEFT_TEXT = QStringLiteral("about %1 h %2 min left");

// The grain in which a time left is shown; it is also how far a new estimate must move before
// the line changes.
qint64 grain(qint64 seconds)
{
    if (seconds < 60)
        return 10;
    if (seconds < 3600)
        return 60;
    return 300;
}

QString clock_text(qint64 seconds)
{
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (seconds < 3600)
        return QString::number(seconds / 60) + u':' + two(seconds % 60);
    return QString::number(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' +
           two(seconds % 60);
}

QString left_text(qint64 seconds)
{
    if (seconds < 60) // in tens, rounded up: "about 0 s" would say it is done
        return SECONDS_LEFT_TEXT.arg(std::max<qint64>(10, (seconds + 9) / 10 * 10));
    if (seconds < 3600)
        return MINUTES_LEFT_TEXT.arg(std::max<qint64>(1, (seconds + 30) / 60));
    const qint64 minutes = (seconds + 150) / 300 * 5;
    if (minutes % 60 == 0)
        return HOURS_LEFT_TEXT.arg(minutes / 60);
    return HOURS_MINUTES_LEFT_TEXT.arg(minutes / 60).arg(minutes % 60);
}

} // namespace

QString FileProgressText::line(double fraction, qint64 elapsed_seconds, qint64 seconds_left)
{
    QStringList parts;
    if (fraction >= 0)
        parts << PERCENT_TEXT.arg(static_cast<int>(std::floor(std::min(fraction, 1.0) * 100)));
    parts << ELAPSED_TEXT.arg(clock_text(std::max<qint64>(elapsed_seconds, 0)));
    if (fraction >= 0 && seconds_left >= 0) {
        // The finer grain of the two, so that nearing the end shows as the grain narrows.
        if (shown_left < 0 ||
            std::abs(seconds_left - shown_left) >= grain(std::min(seconds_left, shown_left)))
            shown_left = seconds_left;
        parts << left_text(shown_left);
    }
    return parts.join(SEPARATOR);
}
