#pragma once

#include "files/folder_reader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QListWidget;

// The item data role that holds, for an entry that came from a folder, that folder's path as
// it was added (cleaned: no trailing separator); entries added one by one have none.
inline constexpr int SOURCE_FOLDER_ROLE = Qt::UserRole + 1;

// Puts paths into the input list in the order they were added: a file as it is, a folder as
// the media files inside it, read by a FolderReader on a thread of its own and appended a few
// milliseconds' worth at a time, so the window stays responsive whatever the tree's size.
// Whatever is added while a folder is being read joins the list after that folder's files.
class FileListFeeder : public QObject
{
    Q_OBJECT

public:
    FileListFeeder(QListWidget* list, QObject* parent);
    // Stops the reading and waits for the reader's thread, two seconds at most: a reading
    // stuck in the file system (a hung network mount) is left to end with the process.
    ~FileListFeeder() override;

    // Files as they are, each a new entry, as "Add Files" adds them.
    void add_files(const QStringList& files);
    // Paths as a drop or the command line gives them: a folder brings its media files.
    void add_paths(const QStringList& paths);
    // Forgets whatever has not joined the list yet and abandons the reading.
    void stop();
    // True from a folder's addition until the last of its files (and of everything queued
    // after it) has joined the list.
    bool is_busy() const;
    // Runs `start` once the feeder is next idle: a batch takes the whole list. A later call
    // replaces it.
    void when_listed(std::function<void()> start);
    // Forgets the start that waits; false when none did.
    bool forget_waiting_start();

    // How one folder is listed on the reader's thread; only tests replace it, before the first
    // folder is added.
    FolderReader::ListFolder list_folder = ::list_folder;

signals:
    // The line for the window, under the status line: what is being read, then a word on
    // folders that could not be read, names that could not be, or a folder that gave nothing;
    // empty when there is nothing to say.
    void line_changed(const QString& line);
    // Once the reading of a folder, or of the folders queued one after another, is over and met
    // folders that could not be read or names the system's encoding cannot hold: native paths,
    // the bytes of a bad name that do not decode shown as U+FFFD. Not after stop().
    void problems_found(const QStringList& unreadable_folders, const QStringList& bad_names);
    // Everything added has joined the list (after problems_found), or stop() forgot the rest.
    void idle();

private:
    Q_DISABLE_COPY_MOVE(FileListFeeder)

    struct Pending
    {
        QString path;
        bool folder;
    };
    struct Reading
    {
        quint64 request = 0;
        QString folder;
        qsizetype listed = 0;
        bool read_to_end = false;
        QStringList unreadable;
        QStringList bad_names;
    };

    void queue(const QStringList& paths, bool look_for_folders);
    void take_next();
    void start_reading(const QString& folder);
    void on_found(quint64 request, const QStringList& files);
    void on_finished(quint64 request, const QStringList& unreadable, const QStringList& bad_names);
    void feed();
    void finish_reading();
    void show_progress(bool now);
    QString folder_name() const;

    QListWidget* const list;
    std::deque<Pending> pending;
    std::optional<Reading> reading;
    QStringList arrived; // found by the reader, not yet in the list
    qsizetype arrived_taken = 0;
    quint64 last_request = 0;
    // Over the folders read one after another since the feeder was last idle.
    bool reading_anything = false;
    QStringList unreadable_met;
    QStringList bad_names_met;
    QTimer feed_timer;
    QTimer line_timer; // runs while a change of the progress line would come too soon
    bool line_due = false;

    // Made with the first folder. The reader lives on the thread and is deleted after it ends.
    std::unique_ptr<QThread> thread;
    std::function<void()> waiting_start;
    std::unique_ptr<FolderReader> reader;
};
