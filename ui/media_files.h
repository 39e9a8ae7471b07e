#pragma once

#include <QString>
#include <QStringList>

// Extensions (lower case, without the dot) of the files a folder contributes to the input list:
// those of the "Add Files" filter and the other inputs FFmpeg commonly reads.
const QStringList& media_extensions();

// True if the file name ends in one of media_extensions(), in any letter case.
bool has_media_extension(const QString& file_name);

// The media files inside folder and its subfolders, depth first in name order (a subfolder's
// files come where its name sorts among its siblings). Hidden files and everything inside
// hidden folders are left out; a folder reached twice through links is read once.
QStringList media_files_in(const QString& folder);

// Paths as the user gave them, with each folder replaced by media_files_in(folder); anything
// else, files of any kind or missing paths, stays as it is.
QStringList expand_folders(const QStringList& paths);
