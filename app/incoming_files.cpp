/*
 * Holds paths until a window is set, then passes them on and brings the window forward.
 */
#include "app/incoming_files.h"

#include "ui/encoder_window.h"

IncomingFiles::IncomingFiles(QObject* parent) : QObject(parent) {}

void IncomingFiles::receive(const QStringList& paths)
{
    if (window.isNull()) {
        waiting += paths;
        return;
    }
    if (!paths.isEmpty())
        window->add_input_files(paths);
    bring_to_front(*window);
}

void IncomingFiles::deliver_to(EncoderWindow* target)
{
    // Set first, so that receive passes the waiting paths on instead of queueing them again.
    window = target;
    if (!waiting.isEmpty())
        receive(std::exchange(waiting, {}));
}

void bring_to_front(QWidget& window)
{
    if (!window.isVisible())
        return;
    // Clears only the minimized flag, so a maximized window stays maximized.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
}
