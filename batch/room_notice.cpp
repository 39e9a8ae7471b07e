/*
 * Builds the text shown when a full output disk pauses the batch. room_notice names the folder of
 * the output that met the full disk, asks next_to_convert which job comes next, and sizes that
 * job's output with output_size_from_bit_rate, falling back on the input's size. The rates are
 * read from the arguments build_command makes, so the estimate follows the settings FFmpeg is
 * given.
 */
#include "batch/room_notice.h"

#include "common/translated_text.h"
#include "encoding/build_command.h"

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
//: %2 is a size such as "45.3 MB".
constexpr TranslatedText ROOM_NEXT_BY_RATE{
    QT_TRANSLATE_NOOP("Quillmoth", "The next file, %1, needs about %2 of free space there (an "
                                   "estimate from its length and the output's bit rate).")};
constexpr TranslatedText ROOM_BESIDE_OLD{QT_TRANSLATE_NOOP(
    "Quillmoth", "Its existing output is replaced only once the new one is complete, so until "
                 "then the disk must hold both.")};
constexpr TranslatedText ROOM_RESUME{
    QT_TRANSLATE_NOOP("Quillmoth", "Make room on the disk, then press Resume to go on.")};

// Bits a second of a rate as FFmpeg is told it ("192k"); 0 when it is none.
double bits_per_second(const QString& rate)
{
    bool ok = false;
    const double value =
        rate.endsWith(u'k') ? rate.chopped(1).toDouble(&ok) * 1000 : rate.toDouble(&ok);
    // Text that is no number, the empty string included, leaves ok false and so gives 0.
    return ok && value > 0 ? value : 0;
}

// Bits of one sample of an uncompressed encoder ("pcm_s24le"); 0 for any other.
int pcm_bits(const QString& codec)
{
    if (!codec.startsWith(u"pcm_"))
        return 0;
    for (const int bits : {8, 16, 24, 32, 64}) {
        if (codec.contains(QString::number(bits)))
            return bits;
    }
    return 0;
}

} // namespace

std::optional<qint64> output_size_from_bit_rate(const EncodingJob& job, double seconds)
{
    // Written as a negation so that NaN is turned away along with zero and negative lengths.
    if (!(seconds > 0))
        return std::nullopt;
    // The list FFmpeg is given says what each stream is encoded with.
    const QStringList command = build_command(job);
    const auto value_of = [&command](const char16_t* option) {
        // An option that is absent, or last with nothing after it, yields an empty string, which
        // bits_per_second turns into 0.
        const qsizetype at = command.indexOf(QStringView(option));
        return at >= 0 && at + 1 < command.size() ? command.at(at + 1) : QString();
    };
    const QString audio_codec = value_of(u"-c:a");
    double rate = bits_per_second(value_of(u"-b:a"));
    // A PCM rate replaces that of -b:a: 48000 Hz at 24 bits gives 48000 * 2 * 24 = 2304000 bits a
    // second.
    if (const int bits = pcm_bits(audio_codec); bits > 0)
        rate = bits_per_second(value_of(u"-ar")) * 2 * bits;
    if (rate <= 0)
        return std::nullopt;
    // Once a video codec is named its rate must be known too, since the audio's alone would put
    // the size too low.
    if (!value_of(u"-c:v").isEmpty()) {
        const double video = bits_per_second(value_of(u"-b:v"));
        if (video <= 0)
            return std::nullopt;
        rate += video;
    }
    // Bits to bytes: 192k over 60 s is 192000 / 8 * 60 = 1440000 bytes.
    return qint64(rate / 8 * seconds);
}

qsizetype next_to_convert(const QList<EncodingJob>& jobs, const QList<bool>& started,
                          ExistingOutputs policy)
{
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const EncodingJob& job = jobs.at(index);
        // Past the end of a shorter list value() gives false, so such a job counts as not started.
        if (!started.value(index) &&
            skip_message(policy, job.input_file, job.output_file).isEmpty())
            return index;
    }
    return -1;
}

RoomNotice room_notice(const QList<EncodingJob>& jobs, const QList<bool>& started, int failed,
                       ExistingOutputs policy, const QList<double>& seconds)
{
    const QString folder = QFileInfo(jobs.at(failed).output_file).absolutePath();
    QStringList lines{ROOM_FULL.arg(QDir::toNativeSeparators(folder))};
    if (const qsizetype index = next_to_convert(jobs, started, policy); index >= 0) {
        // An index missing from seconds reads as 0, which gives no rate estimate, so the default
        // empty list leads to the input's size.
        const EncodingJob& job = jobs.at(index);
        const QFileInfo input(job.input_file);
        const QString name = QDir::toNativeSeparators(input.fileName());
        // Without a rate to go by, the input's size is a guess either way.
        if (const auto size = output_size_from_bit_rate(job, seconds.value(index)))
            lines.append(ROOM_NEXT_BY_RATE.arg(name, QLocale().formattedDataSize(*size)));
        else
            lines.append(ROOM_NEXT.arg(name, QLocale().formattedDataSize(input.size())));
        if (QFileInfo::exists(job.output_file))
            lines.append(ROOM_BESIDE_OLD);
    }
    lines.append(ROOM_RESUME);
    return {ROOM_TITLE, lines.join(u' ')};
}
