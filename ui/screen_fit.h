#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

// A window frame at its largest on common desktops: a title bar of up to 40 pixels and thin
// borders. The real frame is known only once the window is shown, and the size must be set
// before, so the guess errs on the large side: it costs a few pixels where a screen barely
// fits, not a cut-off log where it barely does not.
inline constexpr QMargins ASSUMED_FRAME{8, 40, 8, 8};

// Fits the main window, before it is shown, to the available area of the screen it opens on.
void fit_to_screen(QWidget& window);

// Where room (the area without the frame) holds the window's size, nothing changes. Elsewhere
// the window takes the room's size in the dimension that does not fit, and its minimum shrinks
// with it. To make the room, the settings area ("settings_scroll") gives up height first, then
// the file list ("file_list"); the log ("log_text") keeps four lines.
void fit_to_room(QWidget& window, QSize room);
