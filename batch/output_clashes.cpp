#include "batch/output_clashes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <climits>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// One file however its path is spelled. An existing one by device and inode, so that "..",
// symbolic links, hard links and bind mounts meet; one that is not there yet by the nearest
// existing folder above it and the rest of its path, in case-folded form where that folder
// ignores case. Windows has no inode to go by: there the key is the canonical path, with case
// folded, since its file systems ignore case.
struct FileKey
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    QString rest;

    friend bool operator==(const FileKey&, const FileKey&) = default;
};

size_t qHash(const FileKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.exists, key.device, key.inode, key.rest);
}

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

// Keys for one check. It remembers what it learnt of each folder: a batch's outputs mostly
// share a few folders, which would otherwise be asked about their case once per output.
class FileKeys
{
public:
    explicit FileKeys(const FileSystemTypeOf& type_of) : type_of(type_of) {}

    FileKey of(const QString& path);

private:
    struct Folder
    {
        FileKey key;
        bool ignores_case = false;
    };

    FileKey of_absolute(const QString& path, int links_followed);
    Folder folder(const QString& path);

    const FileSystemTypeOf& type_of;
    QHash<QString, Folder> folders;       // by the path as given
    QHash<FileKey, bool> ignores_case_of; // one answer per folder, however it is reached
};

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

} // namespace

QList<OutputClash> find_output_clashes(const QList<EncodingJob>& jobs,
                                       const FileSystemTypeOf& type_of)
{
    FileKeys keys(type_of);
    // An input is looked at only when an answer needs it: an output that does not exist yet,
    // as on a batch's first run, can be no input.
    QList<std::optional<FileKey>> input_keys(jobs.size());
    const auto input_key = [&](qsizetype i) -> const FileKey& {
        if (!input_keys.at(i))
            input_keys[i] = keys.of(jobs.at(i).input_file);
        return *input_keys.at(i);
    };
    // Filled from the end, so each file maps to its first entry.
    std::optional<QHash<FileKey, qsizetype>> first_input_at;
    const auto first_input_of = [&](const FileKey& file) {
        if (!first_input_at) {
            first_input_at.emplace();
            first_input_at->reserve(jobs.size());
            for (qsizetype i = jobs.size() - 1; i >= 0; --i)
                first_input_at->insert(input_key(i), i);
        }
        return first_input_at->value(file, -1);
    };

    QList<OutputClash> clashes;
    QHash<FileKey, qsizetype> first_writer_of;
    first_writer_of.reserve(jobs.size());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const EncodingJob& job = jobs.at(i);
        const FileKey output_key = keys.of(job.output_file);
        if (const qsizetype input = output_key.exists ? first_input_of(output_key) : -1;
            input >= 0) {
            clashes.append({OutputClash::Kind::OverwritesInput, job.input_file, job.output_file,
                            jobs.at(input).input_file});
            continue;
        }
        const auto writer = first_writer_of.constFind(output_key);
        if (writer == first_writer_of.constEnd()) {
            first_writer_of.insert(output_key, i);
        } else if (input_key(*writer) != input_key(i)) {
            clashes.append({OutputClash::Kind::SharedOutput, job.input_file, job.output_file,
                            jobs.at(*writer).input_file});
        }
    }
    return clashes;
}
