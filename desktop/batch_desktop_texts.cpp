#include "batch_desktop_texts.h"

#include "batch_progress_text.h"

#include <QStringList>

namespace {

const QString CONVERTING_ONE = QStringLiteral("Converting 1 file");
const QString CONVERTING_MANY = QStringLiteral("Converting %1 files");

} // namespace

QString inhibit_reason(int files)
{
    return files == 1 ? CONVERTING_ONE : CONVERTING_MANY.arg(files);
}

QString finished_body(const BatchOutcome& outcome)
{
    return outcome_words(outcome).join(QStringLiteral(", "));
}

QString portal_window_id(quintptr x11_window)
{
    return x11_window == 0 ? QString() : QStringLiteral("x11:") + QString::number(x11_window, 16);
}
