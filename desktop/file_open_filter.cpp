#include "desktop/file_open_filter.h"

#include <QFileOpenEvent>

FileOpenFilter::FileOpenFilter(QObject* parent) : QObject(parent) {}

bool FileOpenFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FileOpen)
        return QObject::eventFilter(watched, event);
    // Empty for a URL that is no local file.
    const QString path = static_cast<QFileOpenEvent*>(event)->file();
    if (path.isEmpty())
        return false;
    emit files_opened({path});
    return true;
}
