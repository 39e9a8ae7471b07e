/*
 * Judges a job's paths from file system metadata alone: nothing is opened, so a pipe cannot hold
 * up the check itself. The input comes first, by the kind of entry its links lead to, and only
 * then is the output's name measured against the limit of the disk it would land on. On Windows
 * only folders are turned away.
 */
#include "files/input_checks.h"

#include "common/translated_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr TranslatedText INPUT_IS_FOLDER{
    QT_TRANSLATE_NOOP("Quillmoth", "The input is a folder, not a file")};
constexpr TranslatedText INPUT_IS_PIPE{QT_TRANSLATE_NOOP(
    "Quillmoth", "The input is a named pipe, which would hold the batch until something writes "
                 "to it")};
constexpr TranslatedText INPUT_IS_DEVICE{
    QT_TRANSLATE_NOOP("Quillmoth", "The input is a device or a socket, not a file")};
constexpr TranslatedText NAME_TOO_LONG{QT_TRANSLATE_NOOP(
    "Quillmoth", "The output's name is too long for the disk it goes on: %1 bytes, where the "
                 "disk allows %2")};

#ifndef Q_OS_WIN
// The longest name the file system of `folder` takes, asked of its nearest existing folder: the
// folders below the output folder are made only as the job runs. -1 when it cannot be told.
long name_limit(const QString& folder)
{
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        // The root is its own parent, so the climb ends here instead of looping forever.
        if (parent == existing)
            return -1;
        existing = parent;
    }
    return ::pathconf(QFile::encodeName(existing).constData(), _PC_NAME_MAX);
}
#endif

} // namespace

bool is_readable_as_file(const QString& path)
{
#ifdef Q_OS_WIN
    return !QFileInfo(path).isDir();
#else
    struct stat status
    {
    };
    // Any failed lookup counts as readable, not just a missing path.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return true;
    return S_ISREG(status.st_mode);
#endif
}

QString unusable_job(const QString& input_file, const QString& output_file)
{
#ifndef Q_OS_WIN
    // Followed through links, as FFmpeg opens it.
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(input_file).constData(), &status) == 0 &&
        !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode))
            return INPUT_IS_FOLDER;
        if (S_ISFIFO(status.st_mode))
            return INPUT_IS_PIPE;
        return INPUT_IS_DEVICE;
    }
    const QFileInfo output(output_file);
    // Counted in encoded bytes, not characters: in UTF-8, 200 letters "é" make 400 bytes, too long
    // where the limit is 255.
    const qsizetype length = QFile::encodeName(output.fileName()).size();
    const long limit = name_limit(output.path());
    // pathconf also gives -1 where there is no fixed limit, which skips the check; a name exactly
    // at the limit passes.
    if (limit > 0 && length > limit)
        return NAME_TOO_LONG.text().arg(length).arg(limit);
#else
    if (QFileInfo(input_file).isDir())
        return INPUT_IS_FOLDER;
    Q_UNUSED(output_file)
#endif
    return {};
}
