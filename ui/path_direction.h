#pragma once

#include <QString>
#include <Qt>

// A path or file name as shown in a window laid out in `direction`: from the right, it is
// isolated as left-to-right text (LRI ... PDI), so that its leading slash stays in front and
// the text around it keeps its own direction; from the left, it is the path itself.
QString shown_path(const QString& path, Qt::LayoutDirection direction);
