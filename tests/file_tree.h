#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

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
