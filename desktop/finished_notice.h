#pragma once

#include <QString>

#include <functional>
#include <memory>

// A desktop notification that a batch has finished.
class FinishedNotice
{
public:
    virtual ~FinishedNotice() = default;

    // Returns at once. `activated` runs, on this object's thread, when the user clicks the
    // notification.
    virtual void show(const QString& summary, const QString& body,
                      std::function<void()> activated) = 0;
};

// This platform's, made on the thread that will use it; null where there is none.
std::unique_ptr<FinishedNotice> make_finished_notice();
