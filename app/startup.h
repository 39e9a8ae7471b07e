#pragma once

#include "app/program_location.h"

#include <QString>
#include <QStringList>

#include <chrono>

class InstanceServer;

// How long the splash stays before the main window is created.
inline constexpr std::chrono::milliseconds SPLASH_HOLD{5400};

// Waits out the splash hold on the main thread, processing events between short sleeps so the
// splash stays painted and answers clicks. A quit signal (QuitSignals) ends it early.
void hold_splash(std::chrono::milliseconds hold);

// Overwrites log_path with the seven-line start-up log. Gives up silently at the first failure;
// the lines written before it stay.
void write_startup_log(const QString& log_path, const QString& executable_path, bool packaged);

// The start-up steps that need the application object: splash and its hold, then the main
// window, fitted to its screen, with the input files in its list, and the event loop, whose
// result it returns. Files that the desktop opens with the program, or that later starts hand
// to server, join the list too, those that come during the splash once the window is there.
// `removed_outputs` are the hidden files of a batch cut short that this start removed, which the
// window then names.
int run_splash_and_window(std::chrono::milliseconds hold,
                          const QString& data_dir = program_data_dir(),
                          const QStringList& input_files = {}, InstanceServer* server = nullptr,
                          const QStringList& removed_outputs = {});

// The whole start-up, from reading the command line and locating FFmpeg to the end of the
// event loop. Returns at once for --help, --version (0) and a usage error (2), and with 0 once
// the files went to the program already running in this desktop session. Does not return when
// FFmpeg is missing: the process ends with status 1.
int run_startup(int& argc, char** argv, std::chrono::milliseconds hold = SPLASH_HOLD);
