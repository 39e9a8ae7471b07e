// Windows and macOS: no notification of their own yet. The taskbar button flashes and the dock
// icon bounces (QApplication::alert), which is how those desktops ask for attention.

#include "desktop/finished_notice.h"

std::unique_ptr<FinishedNotice> make_finished_notice()
{
    return nullptr;
}
