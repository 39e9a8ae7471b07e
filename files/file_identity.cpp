#include "files/file_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

size_t qHash(const FileKey& key, size_t seed)
{
    return qHashMulti(seed, key.exists, key.device, key.inode, key.rest);
}

namespace {

QString parent_of(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// What a path leads to: an existing file or folder, or, for a dangling symbolic link, the
// path of its missing target.
struct Found
{
    std::optional<FileKey> existing;
    QString dangling_target;
};

Found find(const QString& path)
{
#ifdef Q_OS_UNIX
    // One call for the common cases, a file that exists and one that does not.
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return {};
    if (S_ISLNK(status.st_mode) && ::stat(native.constData(), &status) != 0) {
        // Read as it is, not folded as text: ".." in it climbs as the system climbs.
        QByteArray target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(native.constData(), target.data(), target.size());
        if (size <= 0)
            return {};
        target.truncate(size);
        return {std::nullopt, QDir(parent_of(path)).absoluteFilePath(QFile::decodeName(target))};
    }
    return {FileKey{true, quint64(status.st_dev), quint64(status.st_ino), {}}, {}};
#else
    const QFileInfo info(path);
    if (info.exists())
        return {FileKey{true, 0, 0, info.canonicalFilePath().toCaseFolded()}, {}};
    if (info.isSymLink())
        return {std::nullopt, info.symLinkTarget()};
    return {};
#endif
}

} // namespace

FileKeys::FileKeys(FileSystemTypeOf type_of) : type_of(std::move(type_of)) {}

FileKey FileKeys::of(const QString& path)
{
    const QString slashed = QDir::fromNativeSeparators(path);
    return of_absolute(
        QDir::isAbsolutePath(slashed) ? slashed : QDir::current().absoluteFilePath(slashed), 0);
}

FileKey FileKeys::of_absolute(const QString& path, int links_followed)
{
    const Found found = find(path);
    if (found.existing)
        return *found.existing;
    // FFmpeg would create a dangling link's target.
    if (!found.dangling_target.isEmpty() && links_followed < 8)
        return of_absolute(found.dangling_target, links_followed + 1);
    const Folder where = folder(parent_of(path));
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    FileKey key = where.key;
    key.exists = false;
    key.rest += u'/' + (where.ignores_case ? name.toCaseFolded() : name);
    return key;
}

FileKeys::Folder FileKeys::folder(const QString& path)
{
    if (const auto known = folders.constFind(path); known != folders.constEnd())
        return *known;
    Folder result;
    if (const Found found = find(path); found.existing) {
        result.key = *found.existing;
        auto rule = ignores_case_of.constFind(result.key);
        if (rule == ignores_case_of.constEnd())
            rule = ignores_case_of.insert(result.key, folder_ignores_case(path, type_of));
        result.ignores_case = *rule;
    } else if (path != u"/") {
        // Not made yet (an output's subfolder is made just before its job): it will be made on
        // the file system of the nearest folder above it that exists, and obey its case.
        result = folder(parent_of(path));
        result.key.exists = false;
        const QString name = path.mid(path.lastIndexOf(u'/') + 1);
        result.key.rest += u'/' + (result.ignores_case ? name.toCaseFolded() : name);
    }
    folders.insert(path, result);
    return result;
}
