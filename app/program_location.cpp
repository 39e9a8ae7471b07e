/*
 * Works out where the running executable lies and, from that, where its data files are.
 * executable_path asks the operating system, executable_dir strips the file name, and
 * program_data_dir picks a folder from the result; its overload without arguments chains all
 * three.
 */
#include "app/program_location.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_MACOS)
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mach-o/dyld.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

QString executable_path()
{
#if defined(Q_OS_WIN)
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (size == 0)
            return {};
        // A full buffer means the path may have been cut short.
        if (size < buffer.size())
            return QDir::fromNativeSeparators(
                QString::fromWCharArray(buffer.data(), qsizetype(size)));
        buffer.resize(buffer.size() * 2);
    }
#elif defined(Q_OS_MACOS)
    uint32_t size = 0;
    // With a size of 0 this call fails but stores the length the path needs, which sizes the
    // buffer for the second call.
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> raw(size + 1);
    if (_NSGetExecutablePath(raw.data(), &size) != 0)
        return {};
    // The dyld path may hold "." and ".." steps or symbolic links of the launch.
    char resolved[PATH_MAX];
    // When the path cannot be resolved, the one dyld gave still serves.
    if (!realpath(raw.data(), resolved))
        return QString::fromUtf8(raw.data());
    return QString::fromUtf8(resolved);
#elif defined(Q_OS_UNIX)
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t size = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (size < 0)
            return {};
        // readlink does not say whether it truncated; only a short result is surely whole.
        if (size_t(size) < buffer.size())
            return QFile::decodeName(QByteArray(buffer.data(), qsizetype(size)));
        // A path of exactly 256 bytes also fills the first buffer and costs one more round with
        // 512.
        buffer.resize(buffer.size() * 2);
    }
#else
    return {};
#endif
}

QString executable_dir()
{
    return QFileInfo(executable_path()).absolutePath();
}

bool is_packaged(const QString& executable_dir)
{
    // cleanPath drops a trailing slash, which would make fileName() empty.
    // /Applications/Q.app/Contents/MacOS then yields the names MacOS, Contents and Q.app.
    const QFileInfo macos(QDir::cleanPath(executable_dir));
    const QFileInfo contents(macos.path());
    const QFileInfo bundle(contents.path());
    return macos.fileName() == QLatin1String("MacOS") &&
           contents.fileName() == QLatin1String("Contents") &&
           bundle.fileName().endsWith(QLatin1String(".app"));
}

QString program_data_dir(const QString& executable_dir)
{
    if (is_packaged(executable_dir))
        return QDir::cleanPath(executable_dir + QLatin1String("/../Resources"));
    // An executable in /usr/bin leads to /usr/share/quillmoth, used only if that folder exists.
    const QString installed =
        QDir::cleanPath(executable_dir + QLatin1String("/../share/quillmoth"));
    if (QFileInfo(installed).isDir())
        return installed;
    return executable_dir;
}

QString program_data_dir()
{
    return program_data_dir(executable_dir());
}
