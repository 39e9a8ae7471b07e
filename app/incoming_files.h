#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class EncoderWindow;

// Files that reach the running program from outside after its start: handed over by a later
// start, or opened by the desktop. Those that come before the window exists (during the
// splash) wait for it; then each delivery joins the list as a drop would, and the window comes
// to the front.
class IncomingFiles : public QObject
{
    Q_OBJECT

public:
    explicit IncomingFiles(QObject* parent = nullptr);

    // Paths in their order; an empty list only asks for the window.
    void receive(const QStringList& paths);
    // Adds what waited to window, and from now on everything as it comes.
    void deliver_to(EncoderWindow* window);

private:
    Q_DISABLE_COPY_MOVE(IncomingFiles)

    QPointer<EncoderWindow> window;
    QStringList waiting;
};

// Restores, raises and activates a top-level window that is shown.
void bring_to_front(QWidget& window);
