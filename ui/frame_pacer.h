#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

// Paints a window at most once a frame. During a batch of quick files the bar, the progress
// lines and the log change several times a millisecond, and QProgressBar repaints at once on
// each change, which paints everything else that is dirty with it: a window's worth of
// painting per notification. Held back here, the changes are painted together with the next
// frame; none is lost, since the widgets keep their dirty regions until then.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FRAME{16};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Watches `window`'s paint requests; it becomes the window's child.
    explicit FramePacer(QWidget* window);

    // Where the time since the last paint is read from, the steady clock unless a test stops
    // and moves it; the next request is painted at once.
    void set_clock(Clock clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(FramePacer)

    QWidget* const window;
    Clock now = [] { return std::chrono::steady_clock::now(); };
    std::optional<std::chrono::steady_clock::time_point> last_paint;
    QTimer next_frame;
};
