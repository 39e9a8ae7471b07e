#include "files/folder_reader.h"

#include "files/media_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

QString with_separator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

std::optional<FolderListing> list_folder(const QString& folder)
{
    const QFileInfo info(folder);
    bool readable = info.isDir() && info.isReadable();
#ifdef Q_OS_UNIX
    // Without search permission the names are listed but none of them can be looked at.
    readable = readable && info.isExecutable();
#endif
    if (!readable)
        return std::nullopt;
    FolderListing listing;
#ifdef Q_OS_UNIX
    // Qt lists names as text, so a name that does not decode leads nowhere and would be
    // dropped without a word: only the raw names show it. The entry's type comes with its name
    // on most file systems, which spares a look at each file.
    const QString prefix = with_separator(folder);
    const QByteArray raw_prefix = QFile::encodeName(prefix);
    DIR* dir = ::opendir(raw_prefix.constData());
    if (!dir)
        return std::nullopt;
    const auto closer = qScopeGuard([dir] { ::closedir(dir); });
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            // A listing cut short (an I/O error) would look complete.
            if (errno != 0)
                return std::nullopt;
            break;
        }
        const QByteArray raw(entry->d_name);
        // Hidden entries, "." and "..".
        if (raw.startsWith('.'))
            continue;
        bool folder_entry = entry->d_type == DT_DIR;
        bool file_entry = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            const QByteArray raw_path = raw_prefix + raw;
            struct stat status;
            if (::lstat(raw_path.constData(), &status) != 0)
                continue;
            folder_entry = S_ISDIR(status.st_mode);
            file_entry = S_ISREG(status.st_mode) ||
                         (S_ISLNK(status.st_mode) && ::stat(raw_path.constData(), &status) == 0 &&
                          S_ISREG(status.st_mode));
        }
        if (!folder_entry && !file_entry)
            continue;
        QString name = QFile::decodeName(raw);
        if (QFile::encodeName(name) == raw)
            listing.entries.append({std::move(name), folder_entry});
        else if (folder_entry || has_media_extension(name))
            listing.bad_names.append(prefix + name);
    }
    std::sort(listing.bad_names.begin(), listing.bad_names.end());
#else
    // Without QDir::Hidden, hidden files and folders are not listed at all; without
    // QDir::System, neither are broken links, sockets and devices.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir())
            listing.entries.append({entry.fileName(), false});
        else if (!entry.isSymLink() && !entry.isJunction())
            listing.entries.append({entry.fileName(), true});
    }
#endif
    return listing;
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
    bad_names.clear();
    if (abandoned(request))
        return;
    read_folder(request, folder);
    if (abandoned(request))
        return;
    send(request, true);
    Q_EMIT finished(request, unreadable, bad_names);
}

void FolderReader::read_folder(quint64 request, const QString& folder)
{
    // Before a folder that may take long to list, what was found so far goes to the window.
    send(request, false);
    std::optional<FolderListing> listing = list(folder);
    if (!listing) {
        unreadable.append(folder);
        return;
    }
    bad_names.append(listing->bad_names);
    // Case-insensitive, as file managers list names; names that differ only in case still get
    // a fixed order.
    std::sort(listing->entries.begin(), listing->entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) {
                  const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
                  return folded != 0 ? folded < 0 : a.name < b.name;
              });
    const QString prefix = with_separator(folder);
    for (const FolderEntry& entry : std::as_const(listing->entries)) {
        if (abandoned(request))
            return;
        if (entry.folder)
            read_folder(request, prefix + entry.name);
        else if (has_media_extension(entry.name))
            waiting.append(prefix + entry.name);
    }
}

void FolderReader::send(quint64 request, bool even_if_one_is_on_its_way)
{
    if (waiting.isEmpty() || (batch_on_its_way.exchange(true) && !even_if_one_is_on_its_way))
        return;
    Q_EMIT found(request, waiting);
    waiting.clear();
}
