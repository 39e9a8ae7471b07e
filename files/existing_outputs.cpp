#include "files/existing_outputs.h"

#include "common/translated_text.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr TranslatedText SKIPPED_EXISTING{
    QT_TRANSLATE_NOOP("Quillmoth", "Skipped: the output already exists")};
constexpr TranslatedText SKIPPED_UP_TO_DATE{
    QT_TRANSLATE_NOOP("Quillmoth", "Skipped: the output is up to date")};

// A regular file's modification time, or absent when the name holds none (a folder
// counts as no file: FFmpeg reports that in its own words).
struct Modified
{
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    auto operator<=>(const Modified&) const = default;
};

std::optional<Modified> modified_file(const QString& path)
{
#ifdef Q_OS_UNIX
    // One stat, and to the nanosecond: a file written in the same millisecond as its output
    // is still newer.
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
#ifdef Q_OS_DARWIN
    return Modified{info.st_mtimespec.tv_sec, info.st_mtimespec.tv_nsec};
#else
    return Modified{info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
#endif
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const qint64 ms = info.lastModified().toMSecsSinceEpoch();
    return Modified{ms / 1000, ms % 1000 * 1000000};
#endif
}

} // namespace

QString skip_message(ExistingOutputs policy, const QString& input_file, const QString& output_file)
{
    if (policy == ExistingOutputs::Overwrite)
        return {};
    const std::optional<Modified> output = modified_file(output_file);
    if (!output)
        return {};
    if (policy == ExistingOutputs::Skip)
        return SKIPPED_EXISTING;
    // An input that cannot be read is converted, so that FFmpeg says what is wrong with it.
    const std::optional<Modified> input = modified_file(input_file);
    if (!input || *input > *output)
        return {};
    return SKIPPED_UP_TO_DATE;
}
