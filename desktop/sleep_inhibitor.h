#pragma once

#include <QString>

#include <memory>

// Keeps the computer from suspending while it is held. The screen may still lock and blank.
class SleepInhibitor
{
public:
    virtual ~SleepInhibitor() = default;

    // Returns at once; where the system asks for them, `reason` is shown to the user and
    // `window_id` names the window that asks (empty when it cannot be named).
    virtual void hold(const QString& reason, const QString& window_id) = 0;
    // Gives the hold back, also one still being granted. Safe when nothing is held.
    virtual void release() = 0;
};

// This platform's, made on the thread that will use it.
std::unique_ptr<SleepInhibitor> make_sleep_inhibitor();
