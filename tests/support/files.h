#pragma once

// Files and folders that tests make and read.

#include <QByteArray>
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

inline bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool write_file(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    return write_file(path, bytes) && QFile::setPermissions(path, permissions);
}

// A file that cannot be read reads as a text that no expected content matches.
inline QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A text file's lines; empty while there is no file. An unterminated last line makes the file
// one line, so that a file still being written never matches what it will hold.
inline QStringList read_lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString text = QString::fromLocal8Bit(file.readAll());
    if (!text.endsWith(u'\n'))
        return {text};
    return text.chopped(1).split(u'\n');
}

// The hidden files in folder that outputs are written into before they take their names.
inline QStringList temporary_files(const QString& folder)
{
    QStringList found;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (file.fileName().startsWith(u'.') && file.fileName().contains(QStringLiteral(".part-")))
            found.append(file.filePath());
    }
    return found;
}

// Makes each entry below root: a path ending in '/' is a folder, any other an empty file.
// Entries with a kind in front make what a search for a program meets: "x:path" an executable
// script, "f:path" the same script without any execute bit, "d:path" a folder, and
// "l:path=target" a symbolic link, where {root} in the target stands for root.
inline bool make_tree(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const bool has_kind =
            entry.size() > 2 && entry.at(1) == u':' && QStringLiteral("xfdl").contains(entry.at(0));
        const QChar kind = has_kind ? entry.at(0) : QChar();
        QString path = has_kind ? entry.mid(2) : entry;
        QString target;
        if (kind == u'l') {
            target = path.section(u'=', 1);
            path = path.section(u'=', 0, 0);
        }
        const QString full = root + u'/' + path;
        if (kind == u'd' || (!has_kind && path.endsWith(u'/'))) {
            if (!QDir().mkpath(full))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(full).path()))
            return false;
        if (kind == u'l') {
            if (!QFile::link(target.replace(QStringLiteral("{root}"), root), full))
                return false;
            continue;
        }
        if (!has_kind) {
            if (!write_file(full, {}))
                return false;
            continue;
        }
        QFile::Permissions permissions =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (kind == u'x')
            permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if (!write_file(full, "#!/bin/sh\nexit 0\n", permissions))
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
