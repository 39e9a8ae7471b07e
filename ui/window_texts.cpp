/*
 * Builds the longer texts and entry lists that the window shows, from fixed translated pieces and
 * the paths handed in. Lists of paths are cut to a few lines with a closing count of the rest, so
 * that a message box stays readable however many files are concerned. The functions keep no state
 * and leave the order of their input as it is.
 */
#include "ui/window_texts.h"

#include "batch/output_clashes.h"
#include "files/temporary_output.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qsizetype CLASHES_NAMED = 5;
constexpr qsizetype PROBLEMS_NAMED = 8;

constexpr TranslatedText UNREADABLE_FOLDERS{
    QT_TRANSLATE_NOOP("Quillmoth", "These folders could not be read:")};
constexpr TranslatedText BAD_NAMES{QT_TRANSLATE_NOOP(
    "Quillmoth", "These names are not valid in the system's encoding (rename them to add them):")};

// The first few paths of a list, one a line, and how many more there are.
QStringList first_few(const QStringList& paths)
{
    QStringList lines = paths.first(std::min(paths.size(), PROBLEMS_NAMED));
    // Ten paths give eight lines and a ninth counting 2 more; exactly eight give no such line.
    if (paths.size() > PROBLEMS_NAMED)
        lines.append(CLASH_MORE.text(int(paths.size() - PROBLEMS_NAMED)));
    return lines;
}

// The same under a heading.
QStringList first_few(const QString& heading, const QStringList& paths)
{
    return QStringList{heading} + first_few(paths);
}

} // namespace

QString clash_warning_text(const QList<OutputClash>& clashes)
{
    QStringList lines;
    for (const OutputClash& clash : clashes.first(std::min(clashes.size(), CLASHES_NAMED))) {
        const QString output = QDir::toNativeSeparators(clash.output_file);
        const QString input = QDir::toNativeSeparators(clash.input_file);
        const QString other = QDir::toNativeSeparators(clash.other_file);
        // When an input would be overwritten, the clashing output is itself the listed entry
        // other_file, so naming two paths is enough; a shared output needs all three.
        lines.append(clash.kind == OutputClash::Kind::OverwritesInput
                         ? CLASH_OVERWRITES_INPUT.arg(other, input)
                         : CLASH_SHARED_OUTPUT.arg(output, other, input));
    }
    if (clashes.size() > CLASHES_NAMED)
        lines.append(CLASH_MORE.text(int(clashes.size() - CLASHES_NAMED)));
    // The number counts every clash, not just those named. The paths go in last, so a percent sign
    // in one is not taken for a placeholder.
    return CLASH_TEXT.text(int(clashes.size())).arg(lines.join(u'\n'));
}

QString reading_problems_text(const QStringList& unreadable_folders, const QStringList& bad_names)
{
    QStringList parts;
    if (!unreadable_folders.isEmpty())
        parts.append(first_few(UNREADABLE_FOLDERS, unreadable_folders).join(u'\n'));
    if (!bad_names.isEmpty())
        parts.append(first_few(BAD_NAMES, bad_names).join(u'\n'));
    // The blank line appears only between two parts; with both lists empty the result is empty.
    return parts.join(QStringLiteral("\n\n"));
}

QStringList frame_rates()
{
    return QStringList{ORIGINAL.text()} + FRAME_RATE_VALUES;
}

QString media_filter()
{
    // Qt's file dialogs split filters at the double semicolon, so it must stay between the two.
    return MEDIA_FILES_FILTER.text() +
           QStringLiteral(" (*.mp4 *.mkv *.avi *.mov *.flv *.wmv *.mpeg *.mpg *.m4v *.3gp *.mp3 "
                          "*.wav *.flac *.aac *.m4a *.ogg *.aiff *.aif);;") +
           ALL_FILES_FILTER.text() + QStringLiteral(" (*.*)");
}

QString cut_short_text(const QStringList& removed_files)
{
    QStringList outputs;
    for (const QString& file : removed_files) {
        const QFileInfo hidden(file);
        // The output's name is derived from the hidden file's name alone, then put back into the
        // same folder.
        outputs.append(QDir::toNativeSeparators(
            hidden.dir().filePath(TemporaryOutput::output_name_of(hidden.fileName()))));
    }
    return CUT_SHORT_TEXT.arg(first_few(outputs).join(u'\n'));
}
