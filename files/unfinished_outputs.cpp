#include "files/unfinished_outputs.h"

#include "files/temporary_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSysInfo>

#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString RECORD_PREFIX = QStringLiteral("writing-");

std::atomic<UnfinishedOutputRecord*> current_record{nullptr};

// Whether a record's name says it is another machine's: "writing-<machine>-<letters>".
bool is_other_hosts(const QString& record_name)
{
    const QString rest = record_name.mid(RECORD_PREFIX.size());
    const qsizetype dash = rest.lastIndexOf(u'-');
    return dash >= 0 && rest.left(dash) != host_for_file_names();
}

#ifdef Q_OS_UNIX
bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QByteArray read_all(int descriptor)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::pread(descriptor, buffer, sizeof buffer, bytes.size())) > 0)
        bytes.append(buffer, got);
    return bytes;
}

// Whether a folder line's folder is still that very folder, not another made at its path since.
bool is_recorded_folder(const QByteArray& folder, const QList<QByteArray>& fields)
{
    struct stat status
    {
    };
    return ::lstat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           quint64(status.st_dev) == fields[1].toULongLong() &&
           quint64(status.st_ino) == fields[2].toULongLong();
}

// A folder line's folder, when it is still that very folder and empty: rmdir takes no other.
void remove_if_empty_folder(const QList<QByteArray>& fields)
{
    const QByteArray folder = QByteArray::fromPercentEncoding(fields[3]);
    if (is_recorded_folder(folder, fields))
        ::rmdir(folder.constData());
}

// A scratch line's folder, when it is still that very folder: the files in it, then the folder.
// Only its own entries go, never what a link inside points to; a folder inside keeps it.
void remove_scratch_folder(const QList<QByteArray>& fields)
{
    const QByteArray folder = QByteArray::fromPercentEncoding(fields[3]);
    if (!is_recorded_folder(folder, fields))
        return;
    const QStringList names =
        QDir(QFile::decodeName(folder))
            .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        ::unlink((folder + '/' + native(name)).constData());
    ::rmdir(folder.constData());
}

// Removes the files of the record at path when its program is gone, and the record itself.
void clear_if_abandoned(const QString& path, QStringList& removed)
{
    const int descriptor = ::open(native(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return;
    struct stat held
    {
    };
    struct stat named
    {
    };
    // Locked: its program still runs. And it must still be the file of that name, not one that
    // another start cleared and deleted meanwhile.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &held) != 0 ||
        ::lstat(native(path).constData(), &named) != 0 || !same_file(held, named)) {
        ::close(descriptor);
        return;
    }
    for (const QByteArray& line : read_all(descriptor).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 4 && fields[0] == "F") {
            remove_if_empty_folder(fields);
            continue;
        }
        if (fields.size() == 4 && fields[0] == "S") {
            remove_scratch_folder(fields);
            continue;
        }
        if (fields.size() != 3)
            continue;
        const QString file = QFile::decodeName(QByteArray::fromPercentEncoding(fields[2]));
        struct stat status
        {
        };
        if (::lstat(native(file).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
            quint64(status.st_dev) != fields[0].toULongLong() ||
            quint64(status.st_ino) != fields[1].toULongLong() ||
            !TemporaryOutput::is_temporary_name(QFileInfo(file).fileName()))
            continue;
        if (::unlink(native(file).constData()) == 0)
            removed.append(file);
    }
    // Deleted while locked, so that a start waiting for the lock finds it gone.
    ::unlink(native(path).constData());
    ::close(descriptor);
}
#endif

} // namespace

UnfinishedOutputRecord::UnfinishedOutputRecord(const QString& folder)
{
#ifdef Q_OS_UNIX
    if (!QDir().mkpath(folder))
        return;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        QString name = RECORD_PREFIX + host_for_file_names() + u'-';
        for (int i = 0; i < 8; ++i)
            name += QChar(u'a' + QRandomGenerator::global()->bounded(26));
        const QString candidate = QDir(folder).filePath(name);
        const int made = ::open(native(candidate).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (made < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        // Without locks on this file system a record would pass for a dead program's.
        if (::flock(made, LOCK_EX) != 0) {
            ::unlink(native(candidate).constData());
            ::close(made);
            return;
        }
        // Another start may have taken it for a dead program's empty record before the lock
        // was ours, and deleted it: then it is no record, and a new one is made.
        struct stat held
        {
        };
        struct stat named
        {
        };
        if (::fstat(made, &held) == 0 && ::lstat(native(candidate).constData(), &named) == 0 &&
            same_file(held, named)) {
            descriptor = made;
            path = candidate;
        } else {
            ::close(made);
        }
    }
    if (descriptor >= 0)
        current_record = this;
#else
    Q_UNUSED(folder)
#endif
}

UnfinishedOutputRecord::~UnfinishedOutputRecord()
{
    UnfinishedOutputRecord* self = this;
    current_record.compare_exchange_strong(self, nullptr);
#ifdef Q_OS_UNIX
    if (descriptor >= 0) {
        ::unlink(native(path).constData());
        ::close(descriptor);
    }
#endif
}

UnfinishedOutputRecord* UnfinishedOutputRecord::current()
{
    return current_record;
}

void UnfinishedOutputRecord::add(const QString& file, quint64 device, quint64 inode,
                                 const QStringList& folders)
{
    Entry entry{file, device, inode, {}};
#ifdef Q_OS_UNIX
    for (const QString& folder : folders) {
        struct stat status
        {
        };
        if (::lstat(native(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode))
            entry.folders.append({folder, quint64(status.st_dev), quint64(status.st_ino), {}});
    }
#else
    Q_UNUSED(folders)
#endif
    const QMutexLocker locker(&lock);
    entries.append(entry);
    // On disk before FFmpeg writes a byte, even through a power cut.
    write_entries(true);
}

void UnfinishedOutputRecord::add_scratch_folder(const QString& folder)
{
#ifdef Q_OS_UNIX
    struct stat status
    {
    };
    if (::lstat(native(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return;
    const QMutexLocker locker(&lock);
    entries.append({folder, quint64(status.st_dev), quint64(status.st_ino), {}, true});
    write_entries(true);
#else
    Q_UNUSED(folder)
#endif
}

void UnfinishedOutputRecord::drop(const QString& file)
{
    const QMutexLocker locker(&lock);
    const auto removed =
        entries.removeIf([&file](const Entry& entry) { return entry.file == file; });
    if (removed > 0)
        write_entries(false);
}

void UnfinishedOutputRecord::write_entries(bool durable)
{
#ifdef Q_OS_UNIX
    if (descriptor < 0)
        return;
    QByteArray text;
    const auto line = [](const Entry& entry) {
        return QByteArray::number(entry.device) + ' ' + QByteArray::number(entry.inode) + ' ' +
               native(entry.file).toPercentEncoding("/") + '\n';
    };
    for (const Entry& entry : std::as_const(entries)) {
        if (entry.scratch) {
            text += "S " + line(entry);
            continue;
        }
        text += line(entry);
        for (const Entry& folder : entry.folders)
            text += "F " + line(folder);
    }
    // Written over the old text before it is cut to length, never emptied first: an added line
    // comes after the old ones, so a crash in between never loses one. A crash while dropping
    // may leave a stale line, which names a file gone or no longer that one.
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t written =
            ::pwrite(descriptor, text.constData() + done, size_t(text.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += written;
    }
    if (::ftruncate(descriptor, text.size()) != 0)
        return;
    if (durable) {
#ifdef Q_OS_DARWIN
        ::fsync(descriptor);
#else
        ::fdatasync(descriptor);
#endif
    }
#else
    Q_UNUSED(durable)
#endif
}

QString unfinished_outputs_folder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative paths are invalid there, as the XDG base directory rules have it.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(state).filePath(QStringLiteral("quillmoth"));
}

QString host_for_file_names()
{
    QString host;
    for (const QChar c : QSysInfo::machineHostName().left(64))
        host += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : u'_';
    return host.isEmpty() ? QStringLiteral("_") : host;
}

QStringList clear_abandoned_records(const QString& folder)
{
    QStringList removed;
#ifdef Q_OS_UNIX
    const QStringList names = QDir(folder).entryList(
        {RECORD_PREFIX + u'*'}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (is_other_hosts(name))
            continue;
        clear_if_abandoned(QDir(folder).filePath(name), removed);
    }
#else
    Q_UNUSED(folder)
#endif
    return removed;
}
