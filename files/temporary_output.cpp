#include "files/temporary_output.h"

#include "common/translated_text.h"
#include "files/unfinished_outputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr TranslatedText CANNOT_WRITE{
    QT_TRANSLATE_NOOP("Quillmoth", "Could not write in folder %1: %2")};
constexpr TranslatedText CANNOT_PUT_IN_PLACE{
    QT_TRANSLATE_NOOP("Quillmoth", "Could not put the finished file in place: %1")};
const QString PART_MARK = QStringLiteral(".part-");
constexpr int RANDOM_LENGTH = 6;
// The longest file name most file systems take, in bytes of the system's encoding.
constexpr qsizetype NAME_LIMIT = 255;

// Set before any thread makes a file, and only read afterwards.
QString name_tag;

QString random_letters()
{
    static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < RANDOM_LENGTH; ++i)
        letters += QLatin1Char(LETTERS[QRandomGenerator::global()->bounded(62)]);
    return letters;
}

// ".<output name>.part-XXXXXX.<extension>", the output name cut short (by whole characters)
// where the whole would pass the name limit that the output's own name keeps within.
QString temporary_name(const QString& output_name)
{
    const QString suffix = QFileInfo(output_name).suffix();
    const QString tail = PART_MARK + (name_tag.isEmpty() ? QString() : name_tag + u'-') +
                         random_letters() + (suffix.isEmpty() ? QString() : u'.' + suffix);
    QString kept = output_name;
    while (!kept.isEmpty() && QFile::encodeName(u'.' + kept + tail).size() > NAME_LIMIT)
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
    return u'.' + kept + tail;
}

QString system_reason(int error)
{
    return qt_error_string(error);
}

#ifndef Q_OS_WIN
// Empty once the file's data is on the disk, otherwise the system's reason.
QString flush_to_disk(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return system_reason(errno);
#ifdef Q_OS_LINUX
    const int flushed = ::fdatasync(file);
#else
    const int flushed = ::fsync(file);
#endif
    const int error = errno;
    ::close(file);
    return flushed == 0 ? QString() : system_reason(error);
}
#endif

} // namespace

TemporaryOutput::TemporaryOutput(QString output_file, const QStringList& made_folders)
    : output_file(std::move(output_file))
{
    const QFileInfo output(this->output_file);
    // Absolute, so that a start in another working folder finds it from the record.
    const QDir folder(output.absolutePath());
    // Another file of the same name is a clash of random letters: try new ones.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = folder.filePath(temporary_name(output.fileName()));
#ifdef Q_OS_WIN
        Q_UNUSED(made_folders)
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temporary_file = candidate;
            return;
        }
        if (QFileInfo::exists(candidate))
            continue;
        failure =
            CANNOT_WRITE.arg(QDir::toNativeSeparators(output.absolutePath()), file.errorString());
        return;
#else
        const int made = ::open(QFile::encodeName(candidate).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made < 0 && errno == EEXIST)
            continue;
        if (made < 0) {
            failure = CANNOT_WRITE.arg(QDir::toNativeSeparators(output.absolutePath()),
                                       system_reason(errno));
            return;
        }
        struct stat status
        {
        };
        const bool known = ::fstat(made, &status) == 0;
        ::close(made);
        temporary_file = candidate;
        if (UnfinishedOutputRecord* record = UnfinishedOutputRecord::current(); record && known)
            record->add(temporary_file, quint64(status.st_dev), quint64(status.st_ino),
                        made_folders);
        return;
#endif
    }
    failure =
        CANNOT_WRITE.arg(QDir::toNativeSeparators(output.absolutePath()), system_reason(EEXIST));
}

TemporaryOutput::~TemporaryOutput()
{
    remove();
}

QString TemporaryOutput::put_in_place()
{
    if (temporary_file.isEmpty())
        return {};
    if (QFileInfo(temporary_file).size() == 0) {
        remove();
        return {};
    }
#ifdef Q_OS_WIN
    // Not built or tested here: the same single step, replacing an older file.
    if (!MoveFileExW(
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(temporary_file).utf16()),
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(output_file).utf16()),
            MOVEFILE_REPLACE_EXISTING)) {
        return CANNOT_PUT_IN_PLACE.arg(qt_error_string(int(GetLastError())));
    }
#else
    // Written data may still fail to reach the disk (delayed allocation, a network share, a
    // quota): flushed here, where its error is ours to see, before the file takes the name.
    if (const QString failure = flush_to_disk(temporary_file); !failure.isEmpty())
        return CANNOT_PUT_IN_PLACE.arg(failure);
    if (std::rename(QFile::encodeName(temporary_file).constData(),
                    QFile::encodeName(output_file).constData()) != 0)
        return CANNOT_PUT_IN_PLACE.arg(system_reason(errno));
#endif
    if (UnfinishedOutputRecord* record = UnfinishedOutputRecord::current())
        record->drop(temporary_file);
    temporary_file.clear();
    return {};
}

void TemporaryOutput::remove()
{
    if (temporary_file.isEmpty())
        return;
    QFile::remove(temporary_file);
    // Taken out of the record only once it is gone, so that a crash in between leaves it listed.
    if (UnfinishedOutputRecord* record = UnfinishedOutputRecord::current())
        record->drop(temporary_file);
    temporary_file.clear();
}

void TemporaryOutput::set_name_tag(const QString& tag)
{
    name_tag.clear();
    for (const QChar c : tag)
        name_tag += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : u'_';
}

bool TemporaryOutput::is_temporary_name(const QString& file_name)
{
    static const QRegularExpression PATTERN(
        QStringLiteral("\\A\\..*\\.part-(?:[A-Za-z0-9_-]+-)?[A-Za-z0-9]{%1}(\\.[^./]*)?\\z")
            .arg(RANDOM_LENGTH),
        QRegularExpression::DotMatchesEverythingOption);
    return PATTERN.match(file_name).hasMatch();
}

QString TemporaryOutput::output_name_of(const QString& temporary_name)
{
    // ".<output name>.part-XXXXXX.<extension>": the extension is the output's own.
    const qsizetype mark = temporary_name.lastIndexOf(PART_MARK);
    if (!temporary_name.startsWith(u'.') || mark <= 0)
        return temporary_name;
    return temporary_name.mid(1, mark - 1);
}
