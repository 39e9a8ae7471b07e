/*
 * Turns the arguments of a command line into a ConvertOptions and supplies the help and version
 * texts. One pass over the arguments checks a value as it is met and stores most settings straight
 * away. The format, the codecs and the wish for video wait in local variables until the pass is
 * over, because they act on one another and their order on the line must not matter. The first
 * value refused ends the parsing with a usage error that names the option and what it takes. A
 * valued option given twice keeps the later value.
 */
#include "convert/convert_options.h"

#include "common/product_names.h"
#include "encoding/output_formats.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

const QString PROGRAM = QStringLiteral("quillmoth-convert");

// The window's first state: the format "mp3" has selected its codec and ticked Audio Only.
EncodingJob first_state()
{
    EncodingJob settings{};
    settings.format = FORMATS.first();
    settings.audio_codec = AUDIO_CODECS.first();
    settings.video_codec = VIDEO_CODECS.first();
    // Bit rates are kept as text with a k behind the number, so a first value of 192 is stored as
    // "192k"; the options below write the same form.
    settings.audio_bitrate = QString::number(AUDIO_BITRATE_KBPS.first) + u'k';
    settings.video_bitrate = QString::number(VIDEO_BITRATE_KBPS.first) + u'k';
    settings.sample_rate = FIRST_SAMPLE_RATE;
    settings.bit_depth = FIRST_BIT_DEPTH;
    // Filling the list made "mp3" current, and its rule ran.
    settings.audio_codec = codecs_for_format(settings.format).audio_codec;
    settings.audio_only = codecs_for_format(settings.format).audio_only;
    return settings;
}

QString one_of(const QString& option, const QString& value, const QStringList& allowed)
{
    // One arg call fills all four places in a single pass, so a value typed as "%4" is shown as
    // typed and is not taken for a place to fill.
    return QStringLiteral("%1: '%2' is not a value of %3; allowed: %4")
        .arg(PROGRAM, value, option, allowed.join(QStringLiteral(", ")));
}

QString in_range(const QString& option, const QString& value, int low, int high,
                 const QString& unit = {})
{
    // The unit follows the upper bound with no space between them, so it has to bring its own: "
    // (kbps)" gives "from 64 to 320 (kbps)", and no unit leaves the number at the end.
    return QStringLiteral("%1: '%2' is not a value of %3; allowed: a whole number from %4 to %5%6")
        .arg(PROGRAM, value, option)
        .arg(low)
        .arg(high)
        .arg(unit);
}

std::optional<int> number_in(const QString& value, int low, int high)
{
    // toInt clears ok for empty text, for text that is no whole number and for one too large for
    // an int, so these are refused in the same way as a number outside the range. Both bounds are
    // themselves allowed.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        return std::nullopt;
    return number;
}

std::optional<int> number_in(const QString& value, const SettingRange& range)
{
    return number_in(value, range.low, range.high);
}

// The window's spin boxes and presets: "Original" is 0, each as large as its box goes.
bool read_size(const QString& value, int& width, int& height)
{
    // Lower case throughout, so "4K", "Original" and "1280X720" are all understood. The two
    // results are written only where the function returns true; on false the caller's values are
    // untouched.
    const QString lower = value.toLower();
    if (lower == u"original") {
        width = height = 0;
        return true;
    }
    for (const SizePreset& preset : SIZE_PRESETS) {
        if (lower == QString::fromLatin1(preset.name).toLower()) {
            width = preset.width;
            height = preset.height;
            return true;
        }
    }
    static const QRegularExpression SHAPE(QStringLiteral("\\A(\\d{1,5})x(\\d{1,5})\\z"));
    const QRegularExpressionMatch match = SHAPE.match(lower);
    if (!match.hasMatch())
        return false;
    const std::optional<int> w = number_in(match.captured(1), VIDEO_WIDTH);
    const std::optional<int> h = number_in(match.captured(2), VIDEO_HEIGHT);
    if (!w || !h)
        return false;
    width = *w;
    height = *h;
    return true;
}

} // namespace

ConvertOptions parse_convert_options(const QStringList& arguments, int max_files_at_once)
{
    ConvertOptions options;
    options.settings = first_state();
    std::optional<QString> format;
    std::optional<QString> audio_codec;
    std::optional<QString> video_codec;
    bool video = false;

    const auto fail = [&options](const QString& error) {
        options.action = ConvertOptions::Action::usage_error;
        options.error = error;
        return options;
    };

    bool options_end = false;
    // Starts at 1 to pass over the program's name. The index also moves inside the body, where an
    // option takes the next argument as its value.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" and an empty argument count as operands, and so does everything after "--",
        // which lets a file whose name begins with a dash be named.
        if (options_end || !argument.startsWith(u'-') || argument == u"-") {
            options.operands.append(argument);
            continue;
        }
        if (argument == u"--") {
            options_end = true;
            continue;
        }
        QString name = argument;
        std::optional<QString> attached;
        // Long options alone may carry a value after "=", split at the first one:
        // "--output-dir=a=b" gives the name "--output-dir" and the value "a=b". "--size=" attaches
        // an empty value, which counts as given and is then refused by the option's own check.
        if (const qsizetype equals = argument.indexOf(u'=');
            argument.startsWith(u"--") && equals > 0) {
            name = argument.left(equals);
            attached = argument.mid(equals + 1);
        }
        const auto flag = [&](bool& target) {
            if (attached)
                return false;
            target = true;
            return true;
        };
        // Help wins over whatever stands after it, since nothing further is read; a mistake before
        // it is reported instead.
        if (name == u"-h" || name == u"--help") {
            options.action = ConvertOptions::Action::show_help;
            return options;
        }
        if (name == u"--version") {
            options.action = ConvertOptions::Action::show_version;
            return options;
        }
        if (name == u"--video" || name == u"--keep-metadata" || name == u"--replaygain" ||
            name == u"--dry-run" || name == u"--json") {
            // The chain below needs something to refer to in its last branch. The condition above
            // lists the same five names, so that branch is not reached; a new switch has to be
            // added in both places.
            bool ignored = false;
            bool& target = name == u"--video"           ? video
                           : name == u"--keep-metadata" ? options.choices.keep_metadata
                           : name == u"--replaygain"    ? options.choices.replaygain
                           : name == u"--dry-run"       ? options.dry_run
                           : name == u"--json"          ? options.json
                                                        : ignored;
            if (!flag(target))
                return fail(QStringLiteral("%1: %2 takes no value").arg(PROGRAM, name));
            continue;
        }
        // Names are checked here before a value is looked for, so an unknown option at the end of
        // the line is called unknown and not short of a value. An option added to this list also
        // needs a branch below, or its value would be accepted and dropped.
        static const QStringList VALUED = {
            "--format",      "--audio-codec",   "--audio-bitrate", "--sample-rate", "--bit-depth",
            "--video-codec", "--video-bitrate", "--size",          "--fps",         "--output-dir",
            "--existing",    "--files-at-once", "--part",
        };
        if (!VALUED.contains(name))
            return fail(QStringLiteral("%1: unknown option '%2'").arg(PROGRAM, argument));
        QString value;
        if (attached) {
            value = *attached;
        } else {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1: %2 needs a value").arg(PROGRAM, name));
            // The next argument is taken whatever it looks like, so "--format --video" offers
            // "--video" as the format and is refused with the list of formats.
            value = arguments.at(++i);
        }

        EncodingJob& settings = options.settings;
        if (name == u"--format") {
            if (!FORMATS.contains(value))
                return fail(one_of(name, value, FORMATS));
            format = value;
        } else if (name == u"--audio-codec") {
            if (!AUDIO_CODECS.contains(value))
                return fail(one_of(name, value, AUDIO_CODECS));
            audio_codec = value;
        } else if (name == u"--audio-bitrate") {
            const std::optional<int> kbps = number_in(value, AUDIO_BITRATE_KBPS);
            if (!kbps)
                return fail(in_range(name, value, AUDIO_BITRATE_KBPS.low, AUDIO_BITRATE_KBPS.high,
                                     QStringLiteral(" (kbps)")));
            settings.audio_bitrate = QString::number(*kbps) + u'k';
        } else if (name == u"--sample-rate") {
            if (!SAMPLE_RATES.contains(value))
                return fail(one_of(name, value, SAMPLE_RATES));
            settings.sample_rate = value;
        } else if (name == u"--bit-depth") {
            if (!BIT_DEPTHS.contains(value))
                return fail(one_of(name, value, BIT_DEPTHS));
            settings.bit_depth = value;
        } else if (name == u"--video-codec") {
            if (!VIDEO_CODECS.contains(value))
                return fail(one_of(name, value, VIDEO_CODECS));
            video_codec = value;
        } else if (name == u"--video-bitrate") {
            const std::optional<int> kbps = number_in(value, VIDEO_BITRATE_KBPS);
            if (!kbps)
                return fail(in_range(name, value, VIDEO_BITRATE_KBPS.low, VIDEO_BITRATE_KBPS.high,
                                     QStringLiteral(" (kbps)")));
            settings.video_bitrate = QString::number(*kbps) + u'k';
        } else if (name == u"--size") {
            int width = 0;
            int height = 0;
            if (!read_size(value, width, height))
                return fail(QStringLiteral("%1: '%2' is not a value of --size; allowed: WxH (W "
                                           "from 0 to %3, H from 0 to %4, 0 keeping the "
                                           "input's), 720p, 1080p, 4k, original")
                                .arg(PROGRAM, value)
                                .arg(VIDEO_WIDTH.high)
                                .arg(VIDEO_HEIGHT.high));
            // A side of 0 becomes no value, and the sides are independent: "1280x0" sets the width
            // to 1280 and leaves the height to the input.
            settings.video_width = width > 0 ? std::optional(width) : std::nullopt;
            settings.video_height = height > 0 ? std::optional(height) : std::nullopt;
        } else if (name == u"--fps") {
            if (value.toLower() == u"original") {
                settings.video_fps.reset();
            } else if (FRAME_RATE_VALUES.contains(value)) {
                settings.video_fps = value;
            } else {
                return fail(one_of(name, value,
                                   QStringList{QStringLiteral("original")} + FRAME_RATE_VALUES));
            }
        } else if (name == u"--output-dir") {
            const QFileInfo folder(QDir::current(), value);
            // The empty value needs its own test: joined to the current folder it would name that
            // folder and pass as existing.
            if (value.isEmpty() || !folder.isDir())
                return fail(QStringLiteral("%1: --output-dir '%2' is no folder; it must exist")
                                .arg(PROGRAM, value));
            // Made absolute and free of "." and ".." steps: "out/../music" run from /data becomes
            // /data/music.
            options.choices.output_folder = QDir::cleanPath(folder.absoluteFilePath());
        } else if (name == u"--existing") {
            // The place in this list is cast to ExistingOutputs further down, "older" being 2, so
            // the order of these words must follow the values of that enum.
            static const QStringList CHOICES = {"overwrite", "skip", "older"};
            const qsizetype choice = CHOICES.indexOf(value);
            if (choice < 0)
                return fail(one_of(name, value, CHOICES));
            options.choices.existing_outputs = ExistingOutputs(int(choice));
        } else if (name == u"--files-at-once") {
            const std::optional<int> count = number_in(value, 1, max_files_at_once);
            if (!count)
                return fail(in_range(name, value, 1, max_files_at_once));
            options.choices.files_at_once = *count;
        } else if (name == u"--part") {
            static const QRegularExpression SHAPE(QStringLiteral("\\A(\\d{1,6})/(\\d{1,6})\\z"));
            const QRegularExpressionMatch match = SHAPE.match(value);
            // Text of another shape gives 0 for both numbers, which the test below refuses
            // together with "0/4" and "5/4". Passing it means that part lies from 1 to parts, so
            // parts is at least 1 as well.
            const int part = match.hasMatch() ? match.captured(1).toInt() : 0;
            const int parts = match.hasMatch() ? match.captured(2).toInt() : 0;
            if (part < 1 || part > parts)
                return fail(QStringLiteral("%1: '%2' is not a value of --part; allowed: K/N with "
                                           "K from 1 to N")
                                .arg(PROGRAM, value));
            options.part = part;
            options.parts = parts;
        }
    }

    // As the window would have it: the format's rule first, then the codecs chosen after it;
    // the video's codec and bit rate are read only with Audio Only unticked.
    EncodingJob& settings = options.settings;
    if (format) {
        settings.format = *format;
        const FormatCodecs codecs = codecs_for_format(*format);
        // The rule may name no codec of a kind; the one already set then stays.
        if (!codecs.audio_codec.isEmpty())
            settings.audio_codec = codecs.audio_codec;
        if (!codecs.video_codec.isEmpty())
            settings.video_codec = codecs.video_codec;
    }
    // Applied after the rule, so a codec named on the line holds whether it stood before or after
    // --format.
    if (audio_codec)
        settings.audio_codec = *audio_codec;
    if (video_codec)
        settings.video_codec = *video_codec;
    if (video && codecs_for_format(settings.format).audio_only)
        return fail(
            QStringLiteral("%1: --video: %2 is audio only; allowed formats for video: %3")
                .arg(PROGRAM, settings.format,
                     QStringList(FORMATS.begin() + 1, FORMATS.end()).join(QStringLiteral(", "))));
    // Video is kept on request alone: a format that can hold it still has audio_only set without
    // --video.
    settings.audio_only = !video;
    if (settings.audio_only) {
        // A video codec or bit rate given without --video was checked above and is dropped here,
        // so the job carries neither.
        settings.video_codec.reset();
        settings.video_bitrate.reset();
    }
    if (options.operands.isEmpty() && options.action == ConvertOptions::Action::run)
        return fail(QStringLiteral("%1: no files or folders given").arg(PROGRAM));
    return options;
}

QString convert_usage_text()
{
    // The defaults in brackets and the ranges are plain text here and do not follow the tables the
    // parser checks against, so a change there, say to the 64 to 320 kbps of audio, has to be made
    // here as well.
    return QStringLiteral(
        "Usage: quillmoth-convert [options] FILE|FOLDER...\n"
        "Converts audio and video files with FFmpeg as Quillmoth's window does, without a "
        "display.\nFolders are read as \"Add Folder...\" reads them; their trees are kept below "
        "the output folder.\n\n"
        "Options (each starts as the window's first state):\n"
        "  --format F            output format (mp3); picks its codecs as the window does\n"
        "  --audio-codec C       audio codec (the format's)\n"
        "  --audio-bitrate K     audio bit rate in kbps, 64 to 320 (192)\n"
        "  --sample-rate R       sample rate (44100)\n"
        "  --bit-depth D         bit depth for wav and aiff: 8, 16, 24, 32, 32f (16)\n"
        "  --video               keep the video (the window's Audio Only unticked)\n"
        "  --video-codec C       video codec, with --video (libx264, or the format's)\n"
        "  --video-bitrate K     video bit rate in kbps, 500 to 50000 (2000)\n"
        "  --size S              WxH, 720p, 1080p, 4k or original (original)\n"
        "  --fps F               frame rate or original (original)\n"
        "  --output-dir DIR      an existing folder for the outputs (beside each input)\n"
        "  --existing E          overwrite, skip or older: an output already there (overwrite)\n"
        "  --files-at-once N     how many files convert at the same time (1)\n"
        "  --keep-metadata       keep cover art, tags and dates\n"
        "  --replaygain          write ReplayGain tags, track and album (an input folder)\n"
        "  --dry-run             print each job's FFmpeg command line, shell-quoted, and run "
        "nothing\n"
        "  --json                progress and results as JSON lines on standard output\n"
        "  --part K/N            convert the K-th of N parts, made by album folder\n"
        "  -h, --help            show this help\n"
        "  --version             show the version\n\n"
        "Values a setting does not take are refused before anything runs, with the values it "
        "takes.\n"
        "Exit status: 0 every file converted or skipped, 1 a file failed, 2 bad usage or "
        "settings\nFFmpeg refuses, 3 stopped on a full output disk, 130 interrupted, 143 "
        "terminated.\n");
}

QString convert_version_text()
{
    return QStringLiteral("quillmoth-convert ") + QStringLiteral(QUILLMOTH_VERSION) + u'\n';
}
