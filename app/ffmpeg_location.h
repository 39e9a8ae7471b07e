#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QMessageBox;

// True if the path names an existing entry on which the current user has execute permission.
// Unlike a command search, it does not care whether the entry is a file.
bool has_execute_permission(const QString& path);

// Path of the FFmpeg executable to use, or nothing if there is none. When packaged, copies
// inside or beside the bundle come first (as clean absolute paths); then the PATH search,
// whose result is the PATH folder joined with "ffmpeg", left as the PATH spells it.
//
// PATH follows the POSIX shell's command search: an empty entry (and so an empty PATH) means
// the current folder and yields "./ffmpeg", which stays a path for QProcess rather than a
// name it would search again; an unset PATH means the system's default search path.
//
// Last come extra_folders, in order, for an FFmpeg that the PATH given to the program misses.
std::optional<QString> resolve_ffmpeg(const QString& executable_dir, bool packaged,
                                      const std::optional<QString>& path_value,
                                      const QStringList& extra_folders = {});
// The same for this process: its own executable and its PATH, and on macOS the folders where
// Homebrew and MacPorts install FFmpeg.
std::optional<QString> resolve_ffmpeg();

// The not-found dialog, not yet shown. Needs an application object.
std::unique_ptr<QMessageBox> build_ffmpeg_error_box();

// Shows the not-found dialog (creating the application object if none exists yet) and ends
// the process with status 1 once it is dismissed.
[[noreturn]] void show_ffmpeg_error(int& argc, char** argv);
