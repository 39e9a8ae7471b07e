#pragma once

#include <QString>

// Where the running program and its own files lie. Everything here works before the
// application object exists, which is when start-up needs it.

// Full path of the running executable, or empty if the system does not tell.
QString executable_path();

// Folder that holds the running executable.
QString executable_dir();

// True when the executable lies in <name>.app/Contents/MacOS, the layout of a macOS
// application bundle. The test is by name only, so it behaves the same on every platform.
bool is_packaged(const QString& executable_dir);

// Folder of the program's own data files (such as "splash.png"):
// - packaged: the bundle's Contents/Resources;
// - an installed layout bin/quillmoth beside share/quillmoth/: that share folder;
// - otherwise the executable's own folder (a build tree or a plain copy).
QString program_data_dir(const QString& executable_dir);
QString program_data_dir();
