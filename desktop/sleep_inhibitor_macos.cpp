// macOS: a power-management assertion against idle sleep, named by the batch's reason, which
// lasts until it is released or the process ends.
// Not built or tested on the Linux machine this program is developed on.

#include "desktop/sleep_inhibitor.h"

#include <IOKit/pwr_mgt/IOPMLib.h>

namespace {

class MacSleepInhibitor : public SleepInhibitor
{
public:
    ~MacSleepInhibitor() override { release(); }

    void hold(const QString& reason, const QString& /*window_id*/) override
    {
        release();
        const CFStringRef name = reason.toCFString();
        if (IOPMAssertionCreateWithName(kIOPMAssertPreventUserIdleSystemSleep,
                                        kIOPMAssertionLevelOn, name,
                                        &assertion) != kIOReturnSuccess)
            assertion = kIOPMNullAssertionID;
        CFRelease(name);
    }
    void release() override
    {
        if (assertion != kIOPMNullAssertionID)
            IOPMAssertionRelease(assertion);
        assertion = kIOPMNullAssertionID;
    }

private:
    IOPMAssertionID assertion = kIOPMNullAssertionID;
};

} // namespace

std::unique_ptr<SleepInhibitor> make_sleep_inhibitor()
{
    return std::make_unique<MacSleepInhibitor>();
}
