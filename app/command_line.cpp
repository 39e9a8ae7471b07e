/*
 * Sorts the process's arguments into the program's own options, Qt's options and operands, and
 * produces the texts that answer --help, --version and a wrong option. parse_command_line makes
 * one pass and asks qt_option how far to step for an argument it does not know itself. Its result
 * then feeds arguments_for_qt, which cuts argv at the noted options_end, while the operands go on
 * to resolve_input_files, which checks them against the file system. Nothing here prints or exits:
 * errors and complaints go back to the caller as data.
 */
#include "app/command_line.h"

#include "common/product_names.h"
#include "files/named_path.h"

#include <QDir>

#include <algorithm>

namespace {

// Qt's options that take the next argument as their value, and those that stand alone, as
// QGuiApplication, QApplication and the xcb plugin read them (without their leading dash).
const QStringList QT_OPTIONS_WITH_VALUE = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "geometry",
                                           "qwindowtitle",
                                           "title",
                                           "qwindowicon",
                                           "icon",
                                           "session",
                                           "style",
                                           "stylesheet",
                                           "display",
                                           "name",
                                           "visual"};
const QStringList QT_FLAGS = {"reverse", "testability", "widgetcount", "nograb",
                              "dograb",  "qdevel",      "qdebug"};
// The equals sign belongs to the prefix, so "style=fusion" matches here, while a bare "style" is
// found in the exact list above and takes the next argument too.
const QStringList QT_OPTIONS_WITH_JOINED_VALUE = {"style=", "stylesheet=", "qmljsdebugger="};

// How far an argument reaches: none is not one of Qt's, alone takes just itself, with_value also
// takes the argument after it.
enum class QtOption { none, alone, with_value };

// Starts from a fresh CommandLine, so operands or an error gathered before --help or --version are
// dropped.
CommandLine answer(CommandLine::Action action)
{
    CommandLine result;
    result.action = action;
    return result;
}

// Qt reads "--name" as "-name".
QString option_name(const QString& argument)
{
    // Needs an argument that starts with a dash, since at least one character is cut off:
    // "--platform" and "-platform" both give "platform".
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

QtOption qt_option(const QString& argument)
{
    const QString name = option_name(argument);
    if (QT_OPTIONS_WITH_VALUE.contains(name))
        return QtOption::with_value;
    if (QT_FLAGS.contains(name))
        return QtOption::alone;
    for (const QString& prefix : QT_OPTIONS_WITH_JOINED_VALUE) {
        if (name.startsWith(prefix))
            return QtOption::alone;
    }
    // Finder added "-psn_<number>" to a program's arguments on older macOS.
    if (name.startsWith(QLatin1String("psn_")))
        return QtOption::alone;
    return QtOption::none;
}

} // namespace

CommandLine parse_command_line(const QStringList& arguments)
{
    CommandLine result;
    // Stands as long as no "--" is met; the loop lowers it to the index of the first one.
    result.options_end = arguments.size();
    bool options_ended = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" counts as an operand, and so does a second "--", because options_ended is
        // tested first.
        if (options_ended || !argument.startsWith(u'-') || argument == u"-") {
            result.operands.append(argument);
            continue;
        }
        if (argument == u"--") {
            options_ended = true;
            result.options_end = i;
        } else if (argument == u"--help" || argument == u"-h") {
            // The first of --help and --version wins over everything else.
            return answer(CommandLine::Action::show_help);
        } else if (argument == u"--version") {
            return answer(CommandLine::Action::show_version);
        } else if (argument == u"--new-instance") {
            result.new_instance = true;
        } else {
            switch (qt_option(argument)) {
            case QtOption::with_value:
                // The value is consumed whatever it looks like, so in "-title --help" the second
                // word is a window title and not a request for help. An option at the very end has
                // no value: nothing is stored and the loop ends.
                if (++i < arguments.size())
                    result.qt_values.insert(option_name(argument), arguments.at(i));
                break;
            case QtOption::alone:
                break;
            case QtOption::none:
                // Reported only once the rest has been read, so that a later --help still wins.
                if (result.error.isEmpty())
                    result.error = argument;
                break;
            }
        }
    }
    // The operands go, so that a rejected command line cannot lead to work on its files; the other
    // fields keep what was read.
    if (!result.error.isEmpty()) {
        result.action = CommandLine::Action::usage_error;
        result.operands.clear();
    }
    return result;
}

std::vector<char*> arguments_for_qt(int argc, char** argv, const CommandLine& command_line)
{
    // The smaller of the two keeps the copy inside argv. With argc 6 and options_end 4 the vector
    // holds four pointers and the null one, so its size less one is the count to give Qt.
    const qsizetype count = std::min<qsizetype>(argc, command_line.options_end);
    std::vector<char*> arguments(argv, argv + count);
    arguments.push_back(nullptr);
    return arguments;
}

// Files and complaints each keep the order of the operands, and one bad operand does not stop the
// rest. A file named twice is listed twice. Complaints carry no line break, so whoever prints them
// adds it.
InputFiles resolve_input_files(const QStringList& operands, const QString& working_dir)
{
    InputFiles result;
    const QDir base(working_dir);
    for (const QString& operand : operands) {
        const FoundOperand found = find_operand(base, operand);
        if (found.kind == FoundOperand::Kind::missing) {
            result.complaints.append(
                QStringLiteral("quillmoth: skipping '%1': no such file or folder").arg(operand));
        } else if (found.kind == FoundOperand::Kind::undecodable) {
            result.complaints.append(
                QStringLiteral(
                    "quillmoth: skipping '%1': its name is not valid in the system's encoding")
                    .arg(operand));
        } else {
            // A folder goes through as it is: the window reads it without being held up.
            result.files.append(found.path);
        }
    }
    return result;
}

QString usage_text()
{
    return QStringLiteral(
        "Usage: quillmoth [OPTION]... [FILE]...\n"
        "Convert batches of audio and video files with FFmpeg.\n"
        "\n"
        "Each FILE joins the list of input files; a folder adds the audio and video\n"
        "files inside it and its subfolders, in name order.\n"
        "\n"
        "Where Quillmoth already runs on this desktop, the files join the list of its\n"
        "window, which comes to the front, and this start ends at once.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "      --new-instance\n"
        "                 open a window of its own, even where Quillmoth already runs\n"
        "      --         take every later argument as a FILE\n"
        "\n"
        "Qt's own options, such as -platform, -style and -reverse, are accepted too.\n");
}

QString version_text()
{
    return QString::fromLatin1(APP_NAME) + u' ' + QStringLiteral(QUILLMOTH_VERSION) + u'\n';
}

QString usage_error_text(const QString& option)
{
    // Only the complaint goes through arg(); the usage text is appended afterwards and stays
    // untouched by it.
    return QStringLiteral("quillmoth: unknown option '%1'\n").arg(option) + usage_text();
}
