// Windows: the system stays awake while the thread that asked says so. The services' thread
// lives as long as the program, so the state set there lasts until it is cleared there.
// Not built or tested on the Linux machine this program is developed on.

#include "desktop/sleep_inhibitor.h"

#include <qt_windows.h>

namespace {

class WindowsSleepInhibitor : public SleepInhibitor
{
public:
    ~WindowsSleepInhibitor() override { release(); }

    void hold(const QString& /*reason*/, const QString& /*window_id*/) override
    {
        SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    }
    void release() override { SetThreadExecutionState(ES_CONTINUOUS); }
};

} // namespace

std::unique_ptr<SleepInhibitor> make_sleep_inhibitor()
{
    return std::make_unique<WindowsSleepInhibitor>();
}
