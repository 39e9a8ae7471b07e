#pragma once

#include <memory>

// A progress figure on the program's taskbar or dock entry.
class TaskbarProgress
{
public:
    virtual ~TaskbarProgress() = default;

    // `fraction` 0..1; shows the figure when it is hidden.
    virtual void show(double fraction) = 0;
    virtual void hide() = 0;
};

// This platform's, made on the thread that will use it; null where there is none.
std::unique_ptr<TaskbarProgress> make_taskbar_progress();
