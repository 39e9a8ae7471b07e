/*
 * Isolates paths for right-to-left display.
 */
#include "ui/path_direction.h"

QString shown_path(const QString& path, Qt::LayoutDirection direction)
{
    if (direction != Qt::RightToLeft || path.isEmpty())
        return path;
    // Display only: the two marks would break file lookup.
    return QChar(0x2066) + path + QChar(0x2069);
}
