#include "files/output_path.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// "clip.final.mov" gives "clip.final"; a name without a dot, or with only dots before its
// last one (".mp4", "..mp4"), stays whole.
QString output_stem(const QString& file_name)
{
    const qsizetype dot = file_name.lastIndexOf(u'.');
    if (dot < 0)
        return file_name;
    const QString before = file_name.left(dot);
    const bool only_dots =
        std::all_of(before.cbegin(), before.cend(), [](QChar c) { return c == u'.'; });
    return only_dots ? file_name : before;
}

} // namespace

QString output_path_for(const QString& input_file, const QString& format,
                        const std::optional<QString>& output_dir, const QString& source_folder)
{
    const QFileInfo input(input_file);
    const QString name = output_stem(input.fileName()) + QStringLiteral("_encoded.") + format;
    if (output_dir.has_value() && !source_folder.isEmpty()) {
        // ~/Music/Alpha Band/01.flac into ~/Phone gives ~/Phone/Music/Alpha Band/01....
        const QString place = QDir(source_folder).relativeFilePath(input.path());
        return QDir::toNativeSeparators(QDir::cleanPath(
            *output_dir + u'/' + QFileInfo(source_folder).fileName() + u'/' + place + u'/' + name));
    }
    const QString folder = output_dir.has_value() ? *output_dir : input.path();
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}
