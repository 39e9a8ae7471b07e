#include "ui/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FramePacer::FramePacer(QWidget* window) : QObject(window), window(window)
{
    next_frame.setSingleShot(true);
    // Qt sends no further request of its own while one it posted is held back, so the held
    // changes are asked for again, as Qt would post them.
    connect(&next_frame, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(this->window, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    });
    window->installEventFilter(this);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window || event->type() != QEvent::UpdateRequest)
        return false;
    const auto since =
        std::chrono::milliseconds(since_paint.isValid() ? since_paint.elapsed() : FRAME.count());
    if (since >= FRAME) {
        since_paint.start();
        return false;
    }
    if (!next_frame.isActive())
        next_frame.start(FRAME - since);
    return true;
}
