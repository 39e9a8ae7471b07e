#include "media_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

void collect_media_files(const QString& folder, QSet<QString>& visited, QStringList& found)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);

    // Without QDir::Hidden, hidden files and folders are not listed at all.
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    // Case-insensitive, as file managers list names; names that differ only in case still get
    // a fixed order.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
    });
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            collect_media_files(entry.filePath(), visited, found);
        else if (has_media_extension(entry.fileName()))
            found.append(entry.filePath());
    }
}

} // namespace

const QStringList& media_extensions()
{
    static const QStringList extensions = {
        // The "Add Files" filter, in its order.
        "mp4", "mkv", "avi", "mov", "flv", "wmv", "mpeg", "mpg", "m4v", "3gp", "mp3", "wav", "flac",
        "aac", "m4a", "ogg", "aiff", "aif",
        // Further inputs FFmpeg reads that users keep in their media folders.
        "webm", "opus", "oga", "ogv", "wma", "asf", "ts", "mts", "m2ts", "vob", "3g2", "f4v", "mka",
        "mk3d", "ac3", "eac3", "dts", "amr", "ape", "wv", "alac", "caf", "au", "mpa", "mp2", "m2v",
        "divx", "rm", "rmvb"};
    return extensions;
}

bool has_media_extension(const QString& file_name)
{
    const qsizetype dot = file_name.lastIndexOf(u'.');
    if (dot <= 0)
        return false;
    return media_extensions().contains(file_name.mid(dot + 1).toLower());
}

QStringList media_files_in(const QString& folder)
{
    QSet<QString> visited;
    QStringList found;
    collect_media_files(folder, visited, found);
    return found;
}

QStringList expand_folders(const QStringList& paths)
{
    QStringList expanded;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            expanded.append(media_files_in(path));
        else
            expanded.append(path);
    }
    return expanded;
}
