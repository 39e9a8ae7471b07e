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

void FramePacer::set_clock(Clock clock)
{
    now = std::move(clock);
    last_paint.reset();
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window || event->type() != QEvent::UpdateRequest)
        return false;
    const auto at = now();
    const auto since = last_paint.has_value()
                           ? std::chrono::duration_cast<std::chrono::milliseconds>(at - *last_paint)
                           : FRAME;
    if (since >= FRAME) {
        last_paint = at;
        return false;
    }
    if (!next_frame.isActive())
        next_frame.start(FRAME - since);
    return true;
}
