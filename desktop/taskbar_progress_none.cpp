// Where the platform's taskbar progress goes, on Windows and macOS. Neither is built yet:
// - Windows: ITaskbarList3 (CoCreateInstance(CLSID_TaskbarList) on a thread with COM
//   initialised), SetProgressState(hwnd, TBPF_NORMAL) and SetProgressValue(hwnd, done, total)
//   for the window's HWND, TBPF_NOPROGRESS at the end. The window's HWND would come with the
//   progress, as the portal's window id does with the sleep inhibitor's hold.
// - macOS: NSApp.dockTile with a content view that draws a bar, and -display after each step.
// Implementing TaskbarProgress here and returning it is all DesktopServices needs.

#include "desktop/taskbar_progress.h"

std::unique_ptr<TaskbarProgress> make_taskbar_progress()
{
    return nullptr;
}
