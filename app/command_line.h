#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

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
    // How many of the arguments, the program's name included, come before the "--" that ends
    // the options; all of them when there is none.
    qsizetype options_end = 0;
};

// arguments as the process got them, the program's name first.
CommandLine parse_command_line(const QStringList& arguments);

// The arguments for the application object: those before the "--" that ends the options. Qt
// knows nothing of "--" and would take a file named "-platform" after it for its own option.
// Points into argv, followed by a null pointer that is not counted; the application object
// keeps both, so the vector must outlive it.
std::vector<char*> arguments_for_qt(int argc, char** argv, const CommandLine& command_line);

// The input files and folders named by the operands, and a line for each operand that names
// nothing.
struct InputFiles
{
    QStringList files;
    QStringList complaints;
};

// Each operand is taken against working_dir and found as the file system finds it ("link/.."
// is the folder above the link's target, "file/" names nothing), then listed by an absolute
// path that keeps the name it was given. An existing file or folder joins as it is (the window
// reads a folder's media files); a missing path or a name the system's encoding cannot hold is
// skipped with a complaint.
InputFiles resolve_input_files(const QStringList& operands, const QString& working_dir);

// The texts of --help and --version, and the complaint about an unknown option followed by the
// usage; each ends in a line break.
QString usage_text();
QString version_text();
QString usage_error_text(const QString& option);
