#include "batch_desktop_texts.h"

#include <QStringList>

namespace {

const QString CONVERTING_ONE = QStringLiteral("Converting 1 file");
const QString CONVERTING_MANY = QStringLiteral("Converting %1 files");
const QString CONVERTED = QStringLiteral("%1 converted");
const QString SKIPPED = QStringLiteral("%1 skipped");
const QString FAILED = QStringLiteral("%1 failed");
const QString CANCELLED = QStringLiteral("cancelled");

} // namespace

QString inhibit_reason(int files)
{
    return files == 1 ? CONVERTING_ONE : CONVERTING_MANY.arg(files);
}

QString finished_body(const BatchOutcome& outcome)
{
    QStringList parts{CONVERTED.arg(outcome.converted)};
    if (outcome.skipped > 0)
        parts << SKIPPED.arg(outcome.skipped);
    if (outcome.failed > 0)
        parts << FAILED.arg(outcome.failed);
    if (outcome.cancelled)
        parts << CANCELLED;
    return parts.join(QStringLiteral(", "));
}

QString portal_window_id(quintptr x11_window)
{
    return x11_window == 0 ? QString() : QStringLiteral("x11:") + QString::number(x11_window, 16);
}
