#include "output_guard.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Identity = OutputGuard::Identity;

#ifdef Q_OS_WIN
// The entry itself, never what a link points to: a link is "Other" and so never removed.
Identity identify(const QString& path)
{
    Identity identity;
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return identity;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    identity.kind = Identity::Other;
    const DWORD not_plain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (!known || info.dwFileAttributes & not_plain)
        return identity;
    identity.kind = Identity::RegularFile;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    identity.size = qint64(quint64(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
    identity.modified_ns = qint64(quint64(info.ftLastWriteTime.dwHighDateTime) << 32 |
                                  info.ftLastWriteTime.dwLowDateTime) *
                           100;
    return identity;
}
#else
Identity identity_of(const struct stat& status)
{
    Identity identity;
    identity.kind = S_ISREG(status.st_mode) ? Identity::RegularFile : Identity::Other;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
#ifdef Q_OS_DARWIN
    const timespec modified = status.st_mtimespec;
#else
    const timespec modified = status.st_mtim;
#endif
    identity.modified_ns = qint64(modified.tv_sec) * 1000000000 + modified.tv_nsec;
    return identity;
}

// The entry itself, never what a symbolic link points to: a link is "Other", never removed.
Identity identify(const QString& path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return identity_of(status);
}

Identity identify(int descriptor)
{
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0)
        return {};
    return identity_of(status);
}
#endif

bool same_file(const Identity& a, const Identity& b)
{
    return a.kind == Identity::RegularFile && b.kind == Identity::RegularFile &&
           a.device == b.device && a.inode == b.inode;
}

} // namespace

OutputGuard::OutputGuard(QString output_file) : output_file(std::move(output_file))
{
    // When a placeholder cannot be made (a missing folder, a file in the way), FFmpeg meets the
    // same obstacle and says so in its own words; whatever came in between is another's.
#ifdef Q_OS_WIN
    before = identify(this->output_file);
    if (before.kind != Identity::Missing)
        return;
    QFile file(this->output_file);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
        placeholder = true;
    }
    before = identify(this->output_file);
    placeholder = placeholder && before.kind == Identity::RegularFile;
#else
    const QByteArray path = QFile::encodeName(this->output_file);
    held = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (held >= 0) {
        placeholder = true;
        before = identify(held);
        return;
    }
    const bool exists = errno == EEXIST;
    before = identify(this->output_file);
    if (!exists || before.kind != Identity::RegularFile)
        return;
    // Opened only once known to be a plain file, so that no device or pipe notices.
    held = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (held >= 0 && !same_file(before, identify(held)))
        release();
#endif
}

OutputGuard::~OutputGuard()
{
    release();
}

void OutputGuard::release()
{
#ifndef Q_OS_WIN
    if (held >= 0)
        ::close(held);
    held = -1;
#endif
}

void OutputGuard::settle(bool ffmpeg_succeeded)
{
    const Identity after = identify(output_file);
    // Gone, replaced, or never a plain file: not this job's to remove.
    if (same_file(before, after)) {
        const bool untouched = after.size == before.size && after.modified_ns == before.modified_ns;
        // A run that exited 0 and never wrote leaves nothing of the guard's behind either.
        if (ffmpeg_succeeded ? (placeholder && untouched) : (placeholder || !untouched))
            QFile::remove(output_file);
    }
    release();
}
