#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

struct FolderEntry
{
    QString name;
    bool folder; // else a file
};

// One folder's folders and files, hidden ones left out, and neither links to folders (a link
// may lead out of the tree, or back up into it) nor broken links, sockets and devices; a link
// to a file counts as the file.
struct FolderListing
{
    QList<FolderEntry> entries;
    // Subfolders and media files whose names the system's encoding cannot hold (Latin-1 bytes
    // from an old disk): no path of ours leads to them. Each as its path, the bytes that do not
    // decode shown as U+FFFD.
    QStringList bad_names;
};

// Nothing when the folder cannot be read.
std::optional<FolderListing> list_folder(const QString& folder);

// Reads folder trees for the input list on a thread of its own, so that a slow disk never
// holds up the window: the media files of a tree, depth first in name order (a subfolder's
// files come where its name sorts), hidden files and folders left out, links to folders not
// followed (a link to a file is read as the file). The files leave in batches, never more than
// one on its way at a time, so a window that is busy gets fewer, larger ones.
class FolderReader : public QObject
{
    Q_OBJECT

public:
    using ListFolder = std::function<std::optional<FolderListing>(const QString& folder)>;

    // list_folder is how one folder is listed; tests put folders out of reach through it.
    explicit FolderReader(ListFolder list_folder = ::list_folder);

    // Any thread: the reading with this number and all earlier ones end at their next entry,
    // and send nothing more.
    void abandon_up_to(quint64 request);
    // Any thread: the last batch has been taken, so the next one may leave.
    void batch_taken();

public slots:
    // Reads one tree; found() with its files, then finished() with the folders that could
    // not be read and the names that could not be. Requests are numbered upwards from 1.
    void read(quint64 request, const QString& folder);

signals:
    void found(quint64 request, const QStringList& files);
    void finished(quint64 request, const QStringList& unreadable, const QStringList& bad_names);

private:
    Q_DISABLE_COPY_MOVE(FolderReader)

    bool abandoned(quint64 request) const;
    void read_folder(quint64 request, const QString& folder);
    void send(quint64 request, bool even_if_one_is_on_its_way);

    const ListFolder list;
    std::atomic<quint64> abandoned_up_to{0};
    std::atomic_bool batch_on_its_way{false};
    // Of the running request, reader thread only.
    QStringList waiting;
    QStringList unreadable;
    QStringList bad_names;
};
