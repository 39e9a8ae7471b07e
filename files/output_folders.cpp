#include "files/output_folders.h"

#include "common/translated_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

constexpr TranslatedText CANNOT_CREATE{
    QT_TRANSLATE_NOOP("Quillmoth", "Could not create folder %1: %2")};

QString folder_of(const QString& output_file)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(output_file)).absolutePath());
}

std::filesystem::path native_path(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Creates one folder whose parent exists. Empty on success, else the system's reason; `made`
// says whether this call made it, not another program that writes into the same tree.
QString make_folder(const QString& path, bool& made, bool& parent_gone)
{
    std::error_code error;
    // Unlike QDir::mkdir, this says why it failed: a file in the way, no permission, ...
    made = std::filesystem::create_directory(native_path(path), error);
    parent_gone = error == std::errc::no_such_file_or_directory;
    if (!error)
        return {};
    return QString::fromLocal8Bit(error.message());
}

} // namespace

OutputFolders::OutputFolders(QString root)
    : root(root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath()))
{}

QString OutputFolders::prepare(const QString& output_file)
{
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {};
    const QString below = QDir(root).relativeFilePath(folder_of(output_file));
    if (below.isEmpty() || below == u"." || below == u".." ||
        below.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(below))
        return {};

    // Other programs may write into the same tree (several machines sharing one output
    // folder): a folder one of them made meanwhile is theirs, and one that an emptied folder
    // of theirs took away with it is made again.
    QString reason;
    for (int attempt = 0; attempt < 3; ++attempt) {
        reason.clear();
        bool parent_gone = false;
        QString folder = root;
        for (const QString& step : below.split(u'/', Qt::SkipEmptyParts)) {
            folder = QDir(folder).filePath(step);
            if (QFileInfo(folder).isDir())
                continue;
            bool made_here = false;
            reason = make_folder(folder, made_here, parent_gone);
            if (!reason.isEmpty()) {
                reason = CANNOT_CREATE.arg(QDir::toNativeSeparators(folder), reason);
                break;
            }
            if (made_here)
                made.insert(folder);
        }
        if (reason.isEmpty() || !parent_gone)
            break;
    }
    return reason;
}

void OutputFolders::remove_empty(const QString& output_file)
{
    // Up from the job's folder to the root: a folder this batch made goes if it is empty
    // (rmdir takes nothing else), and the first that stays ends the walk. One that was there
    // before, or whose making failed, is passed over: no folder above it was made either.
    for (QString folder = folder_of(output_file); is_below_root(folder);
         folder = QFileInfo(folder).path()) {
        if (!made.contains(folder))
            continue;
        if (!QDir().rmdir(folder))
            return;
        made.remove(folder);
    }
}

QStringList OutputFolders::made_toward(const QString& output_file) const
{
    QStringList folders;
    for (QString folder = folder_of(output_file); is_below_root(folder);
         folder = QFileInfo(folder).path()) {
        if (made.contains(folder))
            folders.append(folder);
    }
    return folders;
}

bool OutputFolders::is_below_root(const QString& folder) const
{
    return !root.isEmpty() && folder.size() > root.size() &&
           folder.startsWith(root.endsWith(u'/') ? root : root + u'/');
}
