#include "app/startup.h"

#include "app/app_texts.h"
#include "app/command_line.h"
#include "app/ffmpeg_location.h"
#include "app/incoming_files.h"
#include "app/quit_signals.h"
#include "app/splash.h"
#include "app/translations.h"
#include "desktop/desktop_services.h"
#include "desktop/file_open_filter.h"
#include "desktop/single_instance.h"
#include "encoding/ffmpeg_path.h"
#include "files/unfinished_outputs.h"
#include "ui/encoder_window.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSplashScreen>
#include <QThread>

#include <cstdio>

namespace {

const QString STARTUP_LOG_NAME = QStringLiteral("quillmoth_debug.log");

QString yes_no(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QStringList arguments_of(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

// The desktop session this start shows its window in, as Qt will pick it: its own options
// before the environment.
DesktopSession desktop_session(const CommandLine& command_line)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto chosen = [&](const char* option, const char* variable) {
        return command_line.qt_values.value(QLatin1String(option),
                                            environment.value(QLatin1String(variable)));
    };
    return {chosen("platform", "QT_QPA_PLATFORM"), chosen("display", "DISPLAY"),
            environment.value(QStringLiteral("WAYLAND_DISPLAY")),
            environment.value(QStringLiteral("XDG_RUNTIME_DIR"))};
}

// Lets incoming take files opened by the desktop and handed over through server (if any).
void accept_incoming_files(IncomingFiles& incoming, InstanceServer* server)
{
    auto* file_open_filter = new FileOpenFilter(&incoming);
    QCoreApplication::instance()->installEventFilter(file_open_filter);
    QObject::connect(file_open_filter, &FileOpenFilter::files_opened, &incoming,
                     &IncomingFiles::receive);
    if (server != nullptr)
        QObject::connect(server, &InstanceServer::files_handed_over, &incoming,
                         &IncomingFiles::receive);
}

} // namespace

void hold_splash(std::chrono::milliseconds hold)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < hold && !QuitSignals::received()) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
}

void write_startup_log(const QString& log_path, const QString& executable_path, bool packaged)
{
    // Unbuffered, so each line is on disk before the next is tried.
    QFile log(log_path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text |
                  QIODevice::Unbuffered))
        return;
    const QString lines[] = {
        QStringLiteral("Launch time: ") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QStringLiteral("Working directory: ") + QDir::toNativeSeparators(QDir::currentPath()),
        QStringLiteral("Executable path: ") + QDir::toNativeSeparators(executable_path),
        QStringLiteral("Packaged app: ") + yes_no(packaged),
        QStringLiteral("FFmpeg path: ") + FFMPEG_PATH,
        QStringLiteral("FFmpeg exists: ") + yes_no(QFileInfo::exists(FFMPEG_PATH)),
        QStringLiteral("FFmpeg executable: ") + yes_no(has_execute_permission(FFMPEG_PATH)),
    };
    for (const QString& line : lines) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
        if (log.write(bytes) != bytes.size())
            return;
    }
}

int run_splash_and_window(std::chrono::milliseconds hold, const QString& data_dir,
                          const QStringList& input_files, InstanceServer* server,
                          const QStringList& removed_outputs)
{
    IncomingFiles incoming;
    accept_incoming_files(incoming, server);
    std::unique_ptr<QSplashScreen> splash = create_splash(data_dir);
    if (splash) {
        splash->show();
        splash->showMessage(QString::fromLatin1(SPLASH_LINE_FEEDS) + SPLASH_MESSAGE.text(),
                            Qt::AlignBottom | Qt::AlignCenter, QColor(255, 255, 255));
        QApplication::processEvents();
        hold_splash(hold);
    }
    if (QuitSignals::received())
        return 0;
    // Made first, so that it outlives the window, which ends its batch with it.
    DesktopServices desktop;
    EncoderWindow window;
    fit_to_screen(window);
    window.set_desktop(&desktop);
    desktop.set_window(&window);
    window.add_input_files(input_files);
    incoming.deliver_to(&window);
    if (splash) {
        // finish(&window) would first wait up to a second for the window to be exposed, and
        // it is shown only afterwards, so every start would lose that second for nothing.
        splash->finish(nullptr);
        splash.reset();
    }
    window.show();
    window.tell_cut_short(removed_outputs);
    // Whatever processed events while the window was made handled a signal with no loop to quit.
    if (QuitSignals::received())
        return 0;
    return QApplication::exec();
}

int run_startup(int& argc, char** argv, std::chrono::milliseconds hold)
{
    // Help, version and usage errors need neither FFmpeg nor a display, so the arguments are
    // read first.
    const CommandLine command_line = parse_command_line(arguments_of(argc, argv));
    switch (command_line.action) {
    case CommandLine::Action::show_help:
        print(stdout, usage_text());
        return 0;
    case CommandLine::Action::show_version:
        print(stdout, version_text());
        return 0;
    case CommandLine::Action::usage_error:
        print(stderr, usage_error_text(command_line.error));
        return 2;
    case CommandLine::Action::run:
        break;
    }

    // Declared before the application object, which keeps pointers to both until it goes.
    std::vector<char*> qt_argv = arguments_for_qt(argc, argv, command_line);
    int qt_argc = static_cast<int>(qt_argv.size()) - 1;

    // Resolved here, against this start's working folder, also when they go to another
    // program.
    const InputFiles inputs = resolve_input_files(command_line.operands, QDir::currentPath());
    const auto complain = [&inputs] {
        for (const QString& complaint : inputs.complaints)
            print(stderr, complaint + u'\n');
    };

    // Where the program already runs in this session, it takes the files and this start ends
    // here, before the FFmpeg search, the log and the splash. One that is there but does not
    // answer keeps its channel, and this start goes on without one rather than wait again.
    std::optional<InstanceChannel> channel;
    if (!command_line.new_instance)
        channel = instance_channel(desktop_session(command_line));
    if (channel) {
        switch (hand_over(*channel, inputs.files)) {
        case HandOver::delivered:
            complain();
            return 0;
        case HandOver::no_answer:
            channel.reset();
            break;
        case HandOver::nobody_listens:
            break;
        }
    }

    const std::optional<QString> ffmpeg = resolve_ffmpeg();
    if (!ffmpeg || ffmpeg->isEmpty())
        show_ffmpeg_error(qt_argc, qt_argv.data());
    FFMPEG_PATH = *ffmpeg;
    complain();

    const QString executable = executable_path();
    write_startup_log(QDir(QDir::homePath()).filePath(STARTUP_LOG_NAME), executable,
                      is_packaged(QFileInfo(executable).absolutePath()));

    QApplication app(qt_argc, qt_argv.data());
    QApplication::setOrganizationName(QString::fromLatin1(ORG_NAME));
    QApplication::setApplicationName(QString::fromLatin1(APP_NAME));
    // On Wayland the compositor matches the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DESKTOP_FILE_NAME));
    // Before the splash, the first thing shown in the user's language.
    install_translations(app);
    QuitSignals quit_signals;

    // Listening from before the splash, so that the files of a start during it are not lost;
    // a start that came at the same moment may have got there first.
    InstanceServer server;
    if (channel && server.claim(*channel, inputs.files) == InstanceServer::Claim::handed_over)
        return 0;

    // What a program killed mid-file left, once it is sure to be gone; then this program's
    // own record, which outlives the window and so its batches.
    const QString state_folder = unfinished_outputs_folder();
    const QStringList removed_outputs = clear_abandoned_records(state_folder);
    for (const QString& removed : removed_outputs) {
        const QString line =
            QString::fromLatin1(REMOVED_UNFINISHED_OUTPUT).arg(QDir::toNativeSeparators(removed));
        print(stderr, line + u'\n');
    }
    UnfinishedOutputRecord record(state_folder);
    return run_splash_and_window(hold, program_data_dir(), inputs.files, &server, removed_outputs);
}
