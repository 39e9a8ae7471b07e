#include "files/file_system_case.h"

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QSet>

#include <utility>

#if defined(Q_OS_LINUX)
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#elif defined(Q_OS_DARWIN)
#include <sys/mount.h>
#include <sys/param.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The types whose names match whatever their case, by the names of Linux and macOS. NTFS
// mounted on Linux may tell case apart, but Windows, where such a disk goes back, does not;
// SMB shares mostly lie on Windows or on Samba, which ignores case by default; a FUSE mount on
// a block device is how ntfs-3g and the older exFAT driver mount a disk. HFS+ and APFS come in
// both kinds, so macOS asks the volume itself.
const QSet<QString> CASELESS_TYPES = {QStringLiteral("vfat"),  QStringLiteral("msdos"),
                                      QStringLiteral("exfat"), QStringLiteral("ntfs"),
                                      QStringLiteral("ntfs3"), QStringLiteral("fuseblk"),
                                      QStringLiteral("cifs"),  QStringLiteral("smb3"),
                                      QStringLiteral("smbfs"), QStringLiteral("hfsplus")};

#ifdef Q_OS_LINUX
// The type that /proc/self/mountinfo gives the mount of a device: only there does a FUSE
// mount tell whether it sits on a block device.
QString mount_type_of(dev_t device)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    return mount_type_in(mounts.readAll(), QByteArray::number(major(device)) + ':' +
                                               QByteArray::number(minor(device)));
}
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Looks an entry with letters in its name up again with their case swapped: a folder that
// matches names whatever their case finds the same entry. An empty folder gives no answer, and
// counts as telling case apart.
bool probe_ignores_case(const QString& folder)
{
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        QString swapped = name;
        for (QChar& c : swapped)
            c = c.isUpper() ? c.toLower() : c.toUpper();
        struct stat own;
        // A name the system's encoding cannot hold is no longer found by its text.
        if (swapped == name ||
            ::lstat(QFile::encodeName(folder + u'/' + name).constData(), &own) != 0)
            continue;
        struct stat other;
        return ::lstat(QFile::encodeName(folder + u'/' + swapped).constData(), &other) == 0 &&
               other.st_dev == own.st_dev && other.st_ino == own.st_ino;
    }
    return false;
}
#endif

} // namespace

QString mount_type_in(const QByteArray& mountinfo, const QByteArray& device)
{
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the device third, the
    // type after the lone "-" that ends the optional fields.
    for (const QByteArray& line : mountinfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() > 2 && fields.at(2) == device && dash > 2 && dash + 1 < fields.size())
            return QString::fromUtf8(fields.at(dash + 1));
    }
    return {};
}

QString file_system_type(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
#if defined(Q_OS_LINUX)
    struct statfs info;
    if (::statfs(path.constData(), &info) != 0)
        return {};
    // The kernel's magic numbers of the types that ignore case (vfat's is msdos's too); the
    // others are named as their mount is.
    static constexpr std::pair<quint32, const char*> CASELESS_MAGIC[] = {
        {0x4d44, "vfat"},     {0x2011bab0, "exfat"}, {0x5346544e, "ntfs"}, {0x7366746e, "ntfs3"},
        {0xff534d42, "cifs"}, {0xfe534d42, "smb3"},  {0x517b, "smbfs"},    {0x482b, "hfsplus"}};
    for (const auto& [magic, name] : CASELESS_MAGIC) {
        if (static_cast<quint32>(info.f_type) == magic)
            return QString::fromLatin1(name);
    }
    struct stat status;
    if (::stat(path.constData(), &status) != 0)
        return {};
    return mount_type_of(status.st_dev);
#elif defined(Q_OS_DARWIN)
    struct statfs info;
    if (::statfs(path.constData(), &info) != 0)
        return {};
    return QString::fromUtf8(info.f_fstypename);
#else
    Q_UNUSED(path);
    return {};
#endif
}

bool folder_ignores_case(const QString& folder, const FileSystemTypeOf& type_of)
{
    if (CASELESS_TYPES.contains(type_of(folder)))
        return true;
#if defined(Q_OS_WIN)
    return true;
#elif defined(Q_OS_DARWIN)
    // 1 only for a case-sensitive volume; an unknown answer takes the system's default.
    return ::pathconf(QFile::encodeName(folder).constData(), _PC_CASE_SENSITIVE) != 1;
#elif defined(Q_OS_UNIX)
    // Case-folding folders (ext4's and f2fs's casefold attribute) on a type that tells case
    // apart.
    return probe_ignores_case(folder);
#else
    return false;
#endif
}
