#include "folder_reader.h"

#include "media_files.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

std::optional<QFileInfoList> list_folder(const QString& folder)
{
    const QFileInfo info(folder);
    bool readable = info.isDir() && info.isReadable();
#ifdef Q_OS_UNIX
    // Without search permission the names are listed but none of them can be looked at.
    readable = readable && info.isExecutable();
#endif
    if (!readable)
        return std::nullopt;
    // Without QDir::Hidden, hidden files and folders are not listed at all; without
    // QDir::System, neither are broken links, sockets and devices.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                      QDir::NoSort);
}

FolderReader::FolderReader(ListFolder list_folder) : list(std::move(list_folder)) {}

void FolderReader::abandon_up_to(quint64 request)
{
    quint64 known = abandoned_up_to.load();
    while (known < request && !abandoned_up_to.compare_exchange_weak(known, request)) {
    }
}

void FolderReader::batch_taken()
{
    batch_on_its_way = false;
}

bool FolderReader::abandoned(quint64 request) const
{
    // Interruption is how the owner ends the thread: every reading stops then.
    return request <= abandoned_up_to.load() || QThread::currentThread()->isInterruptionRequested();
}

void FolderReader::read(quint64 request, const QString& folder)
{
    waiting.clear();
    unreadable.clear();
    if (abandoned(request))
        return;
    read_folder(request, folder);
    if (abandoned(request))
        return;
    send(request, true);
    Q_EMIT finished(request, unreadable);
}

void FolderReader::read_folder(quint64 request, const QString& folder)
{
    // Before a folder that may take long to list, what was found so far goes to the window.
    send(request, false);
    std::optional<QFileInfoList> entries = list(folder);
    if (!entries) {
        unreadable.append(folder);
        return;
    }
    // Case-insensitive, as file managers list names; names that differ only in case still get
    // a fixed order.
    std::sort(entries->begin(), entries->end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
    });
    for (const QFileInfo& entry : std::as_const(*entries)) {
        if (abandoned(request))
            return;
        if (entry.isDir()) {
            // A link may lead out of the tree, or back up into it.
            if (!entry.isSymLink() && !entry.isJunction())
                read_folder(request, entry.filePath());
        } else if (has_media_extension(entry.fileName())) {
            waiting.append(entry.filePath());
        }
    }
}

void FolderReader::send(quint64 request, bool even_if_one_is_on_its_way)
{
    if (waiting.isEmpty() || (batch_on_its_way.exchange(true) && !even_if_one_is_on_its_way))
        return;
    Q_EMIT found(request, waiting);
    waiting.clear();
}
