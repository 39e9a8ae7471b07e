#include "command_line.h"

#include "product_names.h"

#include <QDir>
#include <QFileInfo>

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
const QStringList QT_OPTIONS_WITH_JOINED_VALUE = {"style=", "stylesheet=", "qmljsdebugger="};

enum class QtOption { none, alone, with_value };

QtOption qt_option(const QString& argument)
{
    // Qt reads "--name" as "-name".
    QString name = argument.mid(1);
    if (name.startsWith(u'-'))
        name.remove(0, 1);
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
    bool options_ended = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options_ended || !argument.startsWith(u'-') || argument == u"-") {
            result.operands.append(argument);
            continue;
        }
        if (argument == u"--") {
            options_ended = true;
        } else if (argument == u"--help" || argument == u"-h") {
            // The first of --help and --version wins over everything else.
            return {CommandLine::Action::show_help, {}, {}};
        } else if (argument == u"--version") {
            return {CommandLine::Action::show_version, {}, {}};
        } else {
            switch (qt_option(argument)) {
            case QtOption::with_value:
                ++i;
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
    if (!result.error.isEmpty()) {
        result.action = CommandLine::Action::usage_error;
        result.operands.clear();
    }
    return result;
}

InputFiles resolve_input_files(const QStringList& operands, const QString& working_dir)
{
    InputFiles result;
    const QDir base(working_dir);
    for (const QString& operand : operands) {
        // Folded by text, as a user reads the path; links stay as named.
        const QString path = QDir::cleanPath(base.absoluteFilePath(operand));
        const QFileInfo info(path);
        if (operand.isEmpty() || !info.exists()) {
            result.complaints.append(
                QStringLiteral("quillmoth: skipping '%1': no such file or folder").arg(operand));
        } else {
            // A folder goes through as it is: the window reads it without being held up.
            result.files.append(path);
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
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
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
    return QStringLiteral("quillmoth: unknown option '%1'\n").arg(option) + usage_text();
}
