#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Creates each relative path below root as an empty file; "name/" makes a folder.
inline bool make_tree(const QString& root, const QStringList& paths)
{
    for (const QString& path : paths) {
        const QString full = root + u'/' + path;
        if (path.endsWith(u'/')) {
            if (!QDir().mkpath(full))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(full).path()))
            return false;
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// Each relative path below root, in the order given.
inline QStringList below(const QString& root, const QStringList& relative)
{
    QStringList paths;
    for (const QString& path : relative)
        paths.append(root + u'/' + path);
    return paths;
}

// Everything below root, hidden entries too, relative and sorted: folders end in '/', links
// in '@' (and are not followed).
inline QStringList tree_of(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = QDir(root).relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            entries.append(relative + u'@');
        else
            entries.append(entry.isDir() ? relative + u'/' : relative);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Makes a file, or a folder (ending in "/"), below root whose name is raw bytes, as an old disk
// may hold names the system's encoding cannot.
inline bool make_raw(const QString& root, const QByteArray& path)
{
    const QByteArray full = QFile::encodeName(root) + '/' + path;
    if (full.endsWith('/'))
        return ::mkdir(full.constData(), 0755) == 0;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && ::close(fd) == 0;
}
