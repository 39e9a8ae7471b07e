#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A running program's list of the temporary files it is writing outputs into, kept on disk so
// that what no handler can catch (SIGKILL, a lost display, a power cut) leaves nothing behind
// for good: the next start removes the files of every record whose program is gone.
//
// Each program's record is a file of its own in the state folder, named for the machine
// ("writing-<machine>-<letters>") since a home folder may be shared by several, locked (flock)
// while the program runs; the lock goes with the program however it ends, so a record that can be
// locked is a dead program's. One line per file: device, inode and the path, percent-encoded. A
// file is removed only if it is still that very file and has a temporary output's name. The folders
// made for a file follow its line, "F device inode path" (which older readers pass over), and
// go too once empty, if each is still that very folder. A folder of the program's own that it
// writes passing files into (the settings check's) has a line "S device inode path": its files
// and then itself go, if it is still that very folder.
//
// Start-up makes one for the whole program; workers find it through current(). Without one
// (a worker made directly, as in the tests), nothing is recorded. Unix only: elsewhere no
// record is kept.
class UnfinishedOutputRecord
{
public:
    // Opens a new record in folder (made when missing). If that fails, nothing is recorded.
    explicit UnfinishedOutputRecord(const QString& folder);
    // Deletes the record: by now every file in it has been renamed or removed.
    ~UnfinishedOutputRecord();

    static UnfinishedOutputRecord* current();

    // Any thread. Before FFmpeg starts writing file, with the folders made for it (deepest
    // first); once it has been renamed or removed.
    void add(const QString& file, quint64 device, quint64 inode, const QStringList& folders = {});
    // Any thread. Once the folder has been made, private to this program, and before anything
    // is written in it; dropped by its path once it has been removed.
    void add_scratch_folder(const QString& folder);
    void drop(const QString& file);

    bool is_open() const { return descriptor >= 0; }
    const QString& record_path() const { return path; }

private:
    Q_DISABLE_COPY_MOVE(UnfinishedOutputRecord)

    struct Entry
    {
        QString file;
        quint64 device;
        quint64 inode;
        QList<Entry> folders; // made for it, deepest first
        bool scratch = false; // a folder whose files are all this program's
    };
    void write_entries(bool durable);

    QMutex lock;
    QList<Entry> entries; // guarded by lock
    QString path;
    int descriptor = -1;
};

// Where the records live: $XDG_STATE_HOME/quillmoth, or ~/.local/state/quillmoth. It must
// outlast a reboot, unlike the runtime folder.
QString unfinished_outputs_folder();

// This machine's name as file names carry it: letters, digits, '_' and '-'.
QString host_for_file_names();

// Removes the files listed in every record in folder whose program is gone and ran on this
// machine (a record named for another machine is left alone: its lock says nothing here, nor do
// its files' device numbers; one named for none is an older program's), the folders made
// for them that are empty now, its scratch folders, and those records. Returns the paths of the
// outputs' files removed. Records of running programs are left alone.
QStringList clear_abandoned_records(const QString& folder);
// On standard error, one line for each of those files that a start removes.
inline constexpr char REMOVED_UNFINISHED_OUTPUT[] =
    "Removed an unfinished output left by an earlier run: %1";
