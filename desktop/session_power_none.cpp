// Where suspending or powering off after a batch goes on Windows and macOS. Neither is built
// yet, so nothing is offered there:
// - Windows: whether the machine can sleep from GetPwrCapabilities (SystemS3 or SystemS0
//   standby); SetSuspendState(FALSE, FALSE, FALSE) from powrprof to suspend, and
//   ExitWindowsEx(EWX_POWEROFF, SHTDN_REASON_FLAG_PLANNED) after enabling SE_SHUTDOWN_NAME in
//   the process token to power off. Either blocks, so it runs on the services' thread.
// - macOS: IOPMSleepSystem on the root power domain (IOPMFindPowerManagement) to suspend; power
//   off through an AppleEvent to loginwindow (kAEShutDown), which asks the user's programs
//   to quit first, so that they can save their work.
// Implementing SessionPower here and returning it is all DesktopServices needs.

#include "desktop/session_power.h"

std::unique_ptr<SessionPower> make_session_power()
{
    return nullptr;
}
