#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -style, -display, ...) are
// recognised only to be stepped over with their values: the application object reads them.
struct CommandLine
{
    enum class Action { run, show_help, show_version, usage_error };

    Action action = Action::run;
    // Every argument that is not an option, in order, as given.
    QStringList operands;
    // For usage_error: which argument was wrong, for the one-line complaint.
    QString error;
};

// arguments as the process got them, the program's name first.
CommandLine parse_command_line(const QStringList& arguments);

// The input files and folders named by the operands, and a line for each operand that names
// nothing.
struct InputFiles
{
    QStringList files;
    QStringList complaints;
};

// Each operand is taken against working_dir and made absolute: an existing file or folder
// joins as it is (the window reads a folder's media files); a missing path is skipped with a
// complaint.
InputFiles resolve_input_files(const QStringList& operands, const QString& working_dir);

// The texts of --help and --version, and the complaint about an unknown option followed by the
// usage; each ends in a line break.
QString usage_text();
QString version_text();
QString usage_error_text(const QString& option);
