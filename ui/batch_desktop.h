#pragma once

class QWidget;

// How a batch ended, as the desktop is told.
struct BatchOutcome
{
    int converted = 0;
    // Failed on their own: the job that a cancel stops is not counted here.
    int failed = 0;
    bool cancelled = false;
};

// What the window tells the desktop about a batch: that it started, how far it has got and
// that it ended. The desktop keeps the computer awake and shows the progress in between, and
// tells the user of the end when the window is not in front. Each call returns at once,
// whatever the desktop does with it; without one the window runs its batches alone.
class BatchDesktop
{
public:
    virtual ~BatchDesktop() = default;

    // `window` outlives the batch; the desktop may raise it later, when the user asks.
    virtual void batch_started(QWidget& window, int files) = 0;
    // The batch line's figure, 0..1.
    virtual void batch_progress(double fraction) = 0;
    // Everything the start took is given back. With `tell_user`, the user hears of the end.
    virtual void batch_ended(const BatchOutcome& outcome, bool tell_user) = 0;
};
