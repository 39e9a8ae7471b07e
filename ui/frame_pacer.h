#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;

// Paints a window at most once a frame. During a batch of quick files the bar, the progress
// lines and the log change several times a millisecond, and QProgressBar repaints at once on
// each change, which paints everything else that is dirty with it: a window's worth of
// painting per notification. Held back here, the changes are painted together with the next
// frame; none is lost, since the widgets keep their dirty regions until then.
class FramePacer : public QObject
{
public:
    static constexpr std::chrono::milliseconds FRAME{16};

    // Watches `window`'s paint requests; it becomes the window's child.
    explicit FramePacer(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(FramePacer)

    QWidget* const window;
    QElapsedTimer since_paint;
    QTimer next_frame;
};
