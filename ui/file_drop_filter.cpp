/*
 * Answers the watched object's drag and drop events in its place, accepting those with at least
 * one local path and sending a drop's paths on through files_dropped.
 */
#include "ui/file_drop_filter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList local_paths(const QMimeData* mime)
{
    QStringList paths;
    if (mime == nullptr || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        // A mixed drop keeps its local part: one file and one web link give one path.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

FileDropFilter::FileDropFilter(QObject* parent) : QObject(parent) {}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast holds for both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (local_paths(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = local_paths(drop->mimeData());
        if (paths.isEmpty()) {
            drop->ignore();
        } else {
            drop->acceptProposedAction();
            emit files_dropped(paths);
        }
        // True after a refusal too, so the event stops here and does not reach the window's own
        // handlers.
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
