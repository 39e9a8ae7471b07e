/*
 * Finds the ffmpeg program to run and tells the user when there is none. The resolve_ffmpeg
 * without parameters gathers this process's folder, PATH and extra folders; the one with
 * parameters searches and stops at the first executable file: packaged copies, then the PATH, then
 * the extra folders. When that yields nothing, show_ffmpeg_error can end the process, whether or
 * not an application object exists yet.
 */
#include "app/ffmpeg_location.h"

#include "app/app_texts.h"
#include "app/program_location.h"
#include "app/translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <cstdlib>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

const QString FFMPEG_NAME = QStringLiteral("ffmpeg");

// Relative to the executable's folder, in order of preference.
const char* const PACKAGED_CANDIDATES[] = {
    "../Frameworks/ffmpeg", // Contents/Frameworks
    "ffmpeg",               // beside the executable in Contents/MacOS
    "../Resources/ffmpeg",  // Contents/Resources
    "../../../ffmpeg",      // the folder that holds the bundle
};

#if defined(Q_OS_MACOS)
// A program started from Finder or the Dock gets launchd's PATH, /usr/bin:/bin:/usr/sbin:/sbin,
// which misses Homebrew (Apple silicon, then Intel) and MacPorts.
const QStringList EXTRA_FOLDERS = {QStringLiteral("/opt/homebrew/bin"),
                                   QStringLiteral("/usr/local/bin"),
                                   QStringLiteral("/opt/local/bin")};
#else
const QStringList EXTRA_FOLDERS;
#endif

// Both tests are needed: on Unix a folder with search permission also passes the permission test,
// and a folder named ffmpeg must not be taken for the program.
bool is_executable_file(const QString& path)
{
    return QFileInfo(path).isFile() && has_execute_permission(path);
}

QString default_search_path()
{
#if defined(Q_OS_UNIX)
    // What execvp uses when PATH is unset.
    const size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size > 0) {
        // The length from the first confstr call includes the closing null byte. decodeName
        // therefore gets constData(), which it reads up to that byte, and not the whole array.
        QByteArray value(qsizetype(size), '\0');
        confstr(_CS_PATH, value.data(), size);
        return QFile::decodeName(value.constData());
    }
    return QStringLiteral("/bin:/usr/bin");
#else
    return {};
#endif
}

QStringList command_names()
{
#if defined(Q_OS_WIN)
    QString extensions = qEnvironmentVariable("PATHEXT");
    if (extensions.isEmpty())
        extensions = QStringLiteral(".COM;.EXE;.BAT;.CMD");
    // With PATHEXT ".COM;.EXE" the names are ffmpeg.com and ffmpeg.exe, tried in that order within
    // each folder.
    QStringList names;
    for (const QString& extension : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << FFMPEG_NAME + extension.toLower();
    return names;
#else
    return {FFMPEG_NAME};
#endif
}

// On Unix "/usr/bin::/opt/" tries /usr/bin/ffmpeg, ./ffmpeg and /opt/ffmpeg in turn; a separator
// is added only where the folder does not end in one.
std::optional<QString> search_path(const QString& path_value)
{
    const QStringList names = command_names();
    for (QString folder : path_value.split(QDir::listSeparator())) {
        if (folder.isEmpty())
            folder = QStringLiteral(".");
        const bool has_separator =
            folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator());
        for (const QString& name : names) {
            const QString candidate =
                has_separator ? folder + name : folder + QDir::separator() + name;
            if (is_executable_file(candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

bool has_execute_permission(const QString& path)
{
    if (path.isEmpty())
        return false;
#if defined(Q_OS_UNIX)
    // access follows symbolic links, so a link with no target fails here just as a missing path or
    // a missing permission does.
    return access(QFile::encodeName(path).constData(), X_OK) == 0;
#else
    return QFileInfo(path).isExecutable();
#endif
}

std::optional<QString> resolve_ffmpeg(const QString& executable_dir, bool packaged,
                                      const std::optional<QString>& path_value,
                                      const QStringList& extra_folders)
{
    if (packaged) {
        for (const char* candidate : PACKAGED_CANDIDATES) {
            // From /Applications/Q.app/Contents/MacOS the first candidate becomes
            // /Applications/Q.app/Contents/Frameworks/ffmpeg and the last /Applications/ffmpeg.
            const QString joined = executable_dir + QLatin1Char('/') + QLatin1String(candidate);
            // Folded by text: a symbolic link inside the bundle must not lead the path elsewhere.
            const QString path = QDir::cleanPath(QFileInfo(joined).absoluteFilePath());
            if (is_executable_file(path))
                return QDir::toNativeSeparators(path);
        }
    }
    if (std::optional<QString> found =
            search_path(path_value ? *path_value : default_search_path()))
        return found;
    for (const QString& folder : extra_folders) {
        const QString candidate = QDir(folder).filePath(FFMPEG_NAME);
        if (is_executable_file(candidate))
            return QDir::toNativeSeparators(candidate);
    }
    return std::nullopt;
}

std::optional<QString> resolve_ffmpeg()
{
    const QString dir = executable_dir();
    // Stays without a value when PATH is unset, because an empty PATH is a value of its own and is
    // searched differently.
    std::optional<QString> path_value;
    if (qEnvironmentVariableIsSet("PATH"))
        path_value = qEnvironmentVariable("PATH");
    return resolve_ffmpeg(dir, is_packaged(dir), path_value, EXTRA_FOLDERS);
}

std::unique_ptr<QMessageBox> build_ffmpeg_error_box()
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(FFMPEG_ERROR_TITLE.text());
    box->setText(FFMPEG_ERROR_TEXT.text());
    box->setInformativeText(FFMPEG_ERROR_DETAILS.text());
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

void show_ffmpeg_error(int& argc, char** argv)
{
    {
        // Leaving the block destroys the application object before std::exit, which does not
        // unwind the stack and would skip its destructor.
        std::unique_ptr<QApplication> app;
        if (!QCoreApplication::instance()) {
            app = std::make_unique<QApplication>(argc, argv);
            // Comes before the box is built, since the box takes its texts at that moment.
            install_translations(*app);
        }
        build_ffmpeg_error_box()->exec();
    }
    std::exit(1);
}
