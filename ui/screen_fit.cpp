#include "ui/screen_fit.h"

#include <QLayout>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

// The height of a text box that shows lines lines of its font.
int height_for_lines(const QTextEdit& box, int lines)
{
    return lines * box.fontMetrics().lineSpacing() +
           2 * static_cast<int>(box.document()->documentMargin()) + 2 * box.frameWidth();
}

// The height the window's contents need at the least, with the children's minima as they are
// now.
int needed_height(QWidget& window)
{
    if (QLayout* layout = window.layout())
        layout->invalidate();
    return window.minimumSizeHint().height();
}

void make_room_for_height(QWidget& window, int height)
{
    if (auto* log = window.findChild<QTextEdit*>(QStringLiteral("log_text"))) {
        const int four_lines = height_for_lines(*log, 4);
        log->setMaximumHeight(std::max(log->maximumHeight(), four_lines));
        log->setMinimumHeight(four_lines);
    }
    // Each gives way down to three lines of text, the settings first: they scroll already.
    for (const char* name : {"settings_scroll", "file_list"}) {
        auto* part = window.findChild<QWidget*>(QLatin1String(name));
        const int excess = needed_height(window) - height;
        if (part == nullptr || excess <= 0)
            continue;
        const int floor = 3 * part->fontMetrics().lineSpacing();
        part->setMinimumHeight(std::max(floor, part->minimumHeight() - excess));
    }
}

} // namespace

void fit_to_screen(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        fit_to_room(window, screen->availableGeometry().size().shrunkBy(ASSUMED_FRAME));
}

void fit_to_room(QWidget& window, QSize room)
{
    const QSize wanted = window.size();
    if (room.height() < wanted.height())
        make_room_for_height(window, room.height());
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    window.resize(wanted.boundedTo(room));
}
