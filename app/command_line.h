#pragma once

#include <QHash>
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
    // --new-instance: a window of its own even where one is already open.
    bool new_instance = false;
    // The values given to Qt's own options, by name without dashes ("platform", "display"),
    // the last one given winning as it does for Qt.
    QHash<QString, QString> qt_values;
    // For usage_error: which argument was wrong, for the one-line complaint.
    QString error;
};

// arguments as the process got them, the program's name first.
CommandLine parse_command_line(const QStringList& arguments);

// The input files named by the operands, and a line for each operand that gives none.
struct InputFiles
{
    QStringList files;
    QStringList complaints;
};

// Each operand is taken against working_dir and made absolute: an existing file joins as it is
// and a folder brings its media files; a missing path, or a folder without media, is skipped
// with a complaint.
InputFiles resolve_input_files(const QStringList& operands, const QString& working_dir);

// The texts of --help and --version, and the complaint about an unknown option followed by the
// usage; each ends in a line break.
QString usage_text();
QString version_text();
QString usage_error_text(const QString& option);
