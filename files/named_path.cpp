#include "files/named_path.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
bool same_entry(const QString& one, const QString& other)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(one).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Empty when the path does not lead anywhere.
QString real_path(const QString& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    return resolved ? QFile::decodeName(resolved.get()) : QString();
}
#endif

} // namespace

FoundOperand find_operand(const QDir& base, const QString& operand)
{
    using Kind = FoundOperand::Kind;
    if (operand.isEmpty())
        return {};
    const QString typed = base.absoluteFilePath(operand);
    // Folded by text a path reads best, but the system climbs ".." from a symbolic link's
    // target, not from the link; the folded text is kept only where both lead to one place.
    const QString folded = QDir::cleanPath(typed);
    FoundOperand found;
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(typed).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            found = {Kind::folder, same_entry(typed, folded) ? folded : real_path(typed)};
        } else {
            // Not a folder, so the path ends in the file's own name, which stays as given
            // (the output is named after it) even when it is a symbolic link.
            const qsizetype slash = typed.lastIndexOf(u'/');
            const QString folder = typed.left(slash + 1);
            if (same_entry(folder, QFileInfo(folded).path()))
                found = {Kind::file, folded};
            else if (const QString real_folder = real_path(folder); !real_folder.isEmpty())
                found = {Kind::file, QDir(real_folder).filePath(typed.mid(slash + 1))};
        }
    }
#else
    // Windows folds ".." by text itself before it looks at the disk.
    if (const QFileInfo info(folded); info.exists())
        found = {info.isDir() ? Kind::folder : Kind::file, folded};
#endif
    // Bytes that the system's encoding cannot decode arrive as U+FFFD, and a name holding it
    // no longer leads to the file that was meant.
    if (found.path.isEmpty() && operand.contains(QChar::ReplacementCharacter))
        return {Kind::undecodable, {}};
    return found.path.isEmpty() ? FoundOperand{} : found;
}
