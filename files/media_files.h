#pragma once

#include <QString>
#include <QStringList>

// Extensions (lower case, without the dot) of the files a folder contributes to the input list:
// those of the "Add Files" filter and the other inputs FFmpeg commonly reads.
const QStringList& media_extensions();

// True if the file name ends in one of media_extensions(), in any letter case.
bool has_media_extension(const QString& file_name);
