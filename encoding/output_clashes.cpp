#include "output_clashes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Names an existing file or folder however it is reached; on Unix also through hard links.
QString existing_key(const QFileInfo& info)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) == 0)
        return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
    return info.canonicalFilePath();
#else
    // Windows file systems ignore case; the canonical path keeps the case it was given in.
    return info.canonicalFilePath().toCaseFolded();
#endif
}

bool ignores_case(const QString& folder)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(folder);
    return true;
#elif defined(Q_OS_DARWIN)
    // 1 only for a case-sensitive volume; an unknown answer takes the system's default.
    return ::pathconf(QFile::encodeName(folder).constData(), _PC_CASE_SENSITIVE) != 1;
#else
    // Most file systems here tell case apart, but FAT and NTFS mounts and case-folding folders
    // do not: there an entry's name with its case swapped finds the same entry.
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        QString swapped = entry.fileName();
        for (QChar& c : swapped)
            c = c.isUpper() ? c.toLower() : c.toUpper();
        if (swapped == entry.fileName() || !entry.exists())
            continue;
        const QFileInfo other(QDir(folder).filePath(swapped));
        return other.exists() && existing_key(other) == existing_key(entry);
    }
    return false;
#endif
}

// Outputs mostly do not exist yet, so a missing file is named by its folder and its name.
// A dangling symbolic link is followed, since FFmpeg would create its target.
QString file_key(const QString& path, int links_followed = 0)
{
    const QFileInfo info(path);
    if (info.exists())
        return QStringLiteral("file ") + existing_key(info);
    if (info.isSymLink() && links_followed < 8)
        return file_key(info.symLinkTarget(), links_followed + 1);
    const QFileInfo folder(info.absolutePath());
    const QString name =
        ignores_case(folder.absoluteFilePath()) ? info.fileName().toCaseFolded() : info.fileName();
    if (folder.exists())
        return QStringLiteral("in ") + existing_key(folder) + u'/' + name;
    return QStringLiteral("path ") + QDir::cleanPath(folder.absoluteFilePath()) + u'/' + name;
}

} // namespace

QList<OutputClash> find_output_clashes(const QList<EncodingJob>& jobs)
{
    QList<QString> input_keys;
    for (const EncodingJob& job : jobs)
        input_keys.append(file_key(job.input_file));
    // Filled from the end, so each file maps to its first entry.
    QHash<QString, qsizetype> first_input_at;
    for (qsizetype i = input_keys.size() - 1; i >= 0; --i)
        first_input_at.insert(input_keys.at(i), i);

    QList<OutputClash> clashes;
    QHash<QString, qsizetype> first_writer_of;
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const EncodingJob& job = jobs.at(i);
        const QString output_key = file_key(job.output_file);
        if (const auto input = first_input_at.constFind(output_key);
            input != first_input_at.constEnd()) {
            clashes.append({OutputClash::Kind::OverwritesInput, job.input_file, job.output_file,
                            jobs.at(*input).input_file});
            continue;
        }
        const auto writer = first_writer_of.constFind(output_key);
        if (writer == first_writer_of.constEnd()) {
            first_writer_of.insert(output_key, i);
        } else if (input_keys.at(*writer) != input_keys.at(i)) {
            clashes.append({OutputClash::Kind::SharedOutput, job.input_file, job.output_file,
                            jobs.at(*writer).input_file});
        }
    }
    return clashes;
}
