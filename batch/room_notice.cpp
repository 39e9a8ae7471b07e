#include "batch/room_notice.h"

#include "common/translated_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

constexpr TranslatedText ROOM_TITLE{QT_TRANSLATE_NOOP("Quillmoth", "Output Disk Full")};
constexpr TranslatedText ROOM_FULL{
    QT_TRANSLATE_NOOP("Quillmoth", "The disk that holds %1 is full, so the batch is paused.")};
//: %2 is a size such as "45.3 MB".
constexpr TranslatedText ROOM_NEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "The next file, %1, needs about %2 of free space there (an "
                                   "estimate from the size of its input).")};
constexpr TranslatedText ROOM_BESIDE_OLD{QT_TRANSLATE_NOOP(
    "Quillmoth", "Its existing output is replaced only once the new one is complete, so until "
                 "then the disk must hold both.")};
constexpr TranslatedText ROOM_RESUME{
    QT_TRANSLATE_NOOP("Quillmoth", "Make room on the disk, then press Resume to go on.")};

} // namespace

RoomNotice room_notice(const QList<EncodingJob>& jobs, const QList<bool>& started, int failed,
                       ExistingOutputs policy)
{
    const QString folder = QFileInfo(jobs.at(failed).output_file).absolutePath();
    QStringList lines{ROOM_FULL.arg(QDir::toNativeSeparators(folder))};
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const EncodingJob& job = jobs.at(index);
        if (started.value(index) ||
            !skip_message(policy, job.input_file, job.output_file).isEmpty())
            continue;
        // The output is much like its input in size for most audio; a guess either way.
        const QFileInfo input(job.input_file);
        lines.append(ROOM_NEXT.arg(QDir::toNativeSeparators(input.fileName()),
                                   QLocale().formattedDataSize(input.size())));
        if (QFileInfo::exists(job.output_file))
            lines.append(ROOM_BESIDE_OLD);
        break;
    }
    lines.append(ROOM_RESUME);
    return {ROOM_TITLE, lines.join(u' ')};
}
