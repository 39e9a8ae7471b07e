// Unix: a socket file in a folder of the user's own that no one else may enter.

#include "desktop/instance_channel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_offscreen(const QString& platform)
{
    const QString name = platform.section(u':', 0, 0);
    return name == u"offscreen" || name == u"minimal";
}

// A folder that this user owns and no one else may enter, made if missing. One found with
// looser rights is tightened if it is ours and refused if it is not.
bool make_private_folder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        if (!QDir().mkpath(QFileInfo(path).path()) ||
            (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST))
            return false;
    }
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(native.constData(), 0700) == 0;
}

} // namespace

std::optional<InstanceChannel> instance_channel(const DesktopSession& session)
{
    if (is_offscreen(session.platform))
        return std::nullopt;
#ifndef Q_OS_MACOS
    if (session.display.isEmpty() && session.wayland_display.isEmpty())
        return std::nullopt;
#endif
    const QString folder =
        QDir::isAbsolutePath(session.runtime_dir)
            ? session.runtime_dir + QStringLiteral("/quillmoth")
            : QDir::tempPath() + QStringLiteral("/quillmoth-") + QString::number(::geteuid());
    if (!make_private_folder(folder))
        return std::nullopt;
    const QString socket = folder + QStringLiteral("/instance-") + session_key(session);
    return InstanceChannel{socket, socket + QStringLiteral(".lock")};
}

void restrict_to_this_user(QLocalServer&)
{
    // The folder keeps others out. Qt's own access options would bind elsewhere and rename the
    // socket into place, replacing a live one instead of failing on it.
}

bool peer_is_this_user(qintptr socket_descriptor)
{
    const int fd = static_cast<int>(socket_descriptor);
#ifdef Q_OS_LINUX
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(fd, &uid, &gid) == 0 && uid == ::geteuid();
#endif
}
