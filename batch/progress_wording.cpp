#include "batch/progress_wording.h"

#include "common/translated_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

//: %1 is a time such as 1:05 or 1:02:03.
constexpr TranslatedText ELAPSED_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "%1 elapsed")};
//: %1 is a whole percentage; %2 is "the batch" or "this file".
constexpr TranslatedText PERCENT_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "%1% of %2")};
//: An estimate of the time left, in seconds, minutes or hours.
constexpr TranslatedText SECONDS_LEFT_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "about %1 s left")};
constexpr TranslatedText MINUTES_LEFT_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "about %1 min left")};
constexpr TranslatedText HOURS_LEFT_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "about %1 h left")};
constexpr TranslatedText HOURS_MINUTES_LEFT_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "about %1 h %2 min left")};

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

// In the user's locale's digits; no grouping is needed below a thousand hours.
QString clock_text(qint64 seconds)
{
    const QLocale locale;
    const auto two = [&](qint64 n) {
        return locale.toString(n).rightJustified(2, locale.zeroDigit().at(0));
    };
    if (seconds < 3600)
        return locale.toString(seconds / 60) + u':' + two(seconds % 60);
    return locale.toString(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' +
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

QString duration_text(qint64 seconds)
{
    return clock_text(seconds);
}

QString elapsed_text(qint64 seconds)
{
    return ELAPSED_TEXT.arg(clock_text(std::max<qint64>(seconds, 0)));
}

QString percent_text(double fraction, const QString& of_what)
{
    return PERCENT_TEXT.arg(static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100)))
        .arg(of_what);
}

QString TimeLeftText::text(qint64 seconds_left)
{
    // The finer grain of the two, so that nearing the end shows as the grain narrows.
    if (shown < 0 || std::abs(seconds_left - shown) >= grain(std::min(seconds_left, shown)))
        shown = seconds_left;
    return left_text(shown);
}
