#pragma once

#include "files/file_system_case.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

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

size_t qHash(const FileKey& key, size_t seed = 0);

// Keys for one look at the disk. It remembers what it learnt of each folder: a batch's outputs
// mostly share a few folders, which would otherwise be asked about their case once per output.
class FileKeys
{
public:
    explicit FileKeys(FileSystemTypeOf type_of = file_system_type);

    FileKey of(const QString& path);

private:
    struct Folder
    {
        FileKey key;
        bool ignores_case = false;
    };

    FileKey of_absolute(const QString& path, int links_followed);
    Folder folder(const QString& path);

    const FileSystemTypeOf type_of;
    QHash<QString, Folder> folders;       // by the path as given
    QHash<FileKey, bool> ignores_case_of; // one answer per folder, however it is reached
};
