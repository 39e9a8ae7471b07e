/*
 * Tries a job's settings by running FFmpeg briefly on generated sound, after ffprobe has told
 * which sounds the inputs hold. The work is a chain of event-loop steps: the settle timer calls
 * start, read_next runs ffprobe on one source after another, then try_next runs FFmpeg on one
 * sound after another and answers at the first known failure or when nothing is left to try. Each
 * step works out what to do next from the results kept in read_sounds and found, so a handler must
 * store its result before it re-enters the chain. Both steps share running and limit, which
 * end_running has to clear before another child starts.
 */
#include "encoding/settings_probe.h"

#include "encoding/build_command.h"
#include "encoding/child_tie.h"
#include "encoding/duration_reader.h"
#include "encoding/failure_cause.h"
#include "encoding/ffmpeg_command.h"
#include "encoding/ffmpeg_path.h"
#include "files/unfinished_outputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

namespace {

// A fifth of a second opens every encoder and writes the container's header and first packets,
// where unusable settings fail.
const QString PROBE_LENGTH = QStringLiteral("0.2");
// The rate fills %1 and the layout %2: 48000 and "stereo" give "anullsrc=r=48000:cl=stereo".
const QString SOUND = QStringLiteral("anullsrc=r=%1:cl=%2");
// lavfi takes the outputs labelled out0, out1... as the input's streams.
const QString SOUND_AND_PICTURE =
    QStringLiteral("testsrc2=size=320x240:rate=25[out0];anullsrc=r=%1:cl=%2[out1]");

QStringList read_arguments(const QString& file)
{
    // noprint_wrappers leaves bare key=value lines, the form parse_probed_sound splits; a:0 keeps
    // a second audio stream from overwriting the first one's values.
    return {QStringLiteral("-v"),
            QStringLiteral("error"),
            QStringLiteral("-select_streams"),
            QStringLiteral("a:0"),
            QStringLiteral("-show_entries"),
            QStringLiteral("stream=sample_rate,channels,channel_layout"),
            QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1"),
            QStringLiteral("-i"),
            file};
}

} // namespace

// A probe's FFmpeg or ffprobe, tied to this program as a job's is, so that none outlives it however
// it ends. The tie is declared first and so closed after the child has been reaped.
class ProbeChild : public QObject
{
public:
    explicit ProbeChild(QObject* parent) : QObject(parent) {}
    ~ProbeChild() override
    {
        if (process.state() != QProcess::NotRunning) {
            kill_child(process);
            process.waitForFinished();
        }
    }

    // The first element of args is the program, so the list must not be empty. Callers connect
    // their handlers and set the channels beforehand, since a failed start can be signalled from
    // inside this call.
    void start(const QStringList& args)
    {
        tie.prepare_start(process);
        process.start(args.constFirst(), args.mid(1), QIODevice::ReadOnly);
        tie.adopt_started_child(process);
    }

    ChildTie tie;
    QProcess process;
};

ProbeSound stand_in_sound()
{
    return {QStringLiteral("stereo"), 48000};
}

// "sample_rate=44100", "channels=2" and "channel_layout=stereo" on three lines give {"stereo",
// 44100}. Lines may come in any order, and unknown keys are passed over.
std::optional<ProbeSound> parse_probed_sound(QByteArrayView output)
{
    int rate = 0;
    int channels = 0;
    QString layout;
    for (const QByteArray& line : output.toByteArray().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.first(equals);
        // Trimming also drops the '\r' that Windows line ends leave after the split.
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "sample_rate")
            rate = value.toInt();
        else if (key == "channels")
            channels = value.toInt();
        else if (key == "channel_layout")
            layout = QString::fromLatin1(value);
    }
    // toInt() gives 0 for text that is no number, so an unreadable value ends here just as a
    // missing one does.
    if (rate <= 0 || channels <= 0)
        return std::nullopt;
    // The name goes into a filter's options, where only a layout's own characters may stand;
    // without one, FFmpeg takes a count of channels.
    static const QRegularExpression layout_name(QStringLiteral("^[A-Za-z0-9.()+]+$"));
    // "unknown" would pass the pattern, so it is tested by name. An empty layout fails the
    // pattern, which needs at least one character; six channels without a layout become "6c".
    if (layout == u"unknown" || !layout_name.match(layout).hasMatch())
        layout = QStringLiteral("%1c").arg(channels);
    return ProbeSound{layout, rate};
}

// With a count of 3, /a/1.flac, /a/2.flac, /b/1.mp3 give /a/1.flac, /b/1.mp3, /a/2.flac: the
// second FLAC waits in others and only fills the place left over. The scan stops early once
// `count` different kinds are found.
QStringList inputs_to_read(const QStringList& inputs, qsizetype count)
{
    QStringList first;
    QList<qsizetype> others;
    QSet<QString> kinds;
    for (qsizetype i = 0; i < inputs.size() && first.size() < count; ++i) {
        const QString& input = inputs[i];
        const qsizetype slash = input.lastIndexOf(u'/');
        const qsizetype dot = input.lastIndexOf(u'.');
        const QString folder = input.left(slash + 1);
        // A dot before the last slash belongs to a folder: "/a.b/track" has no extension. Lower
        // case makes ".FLAC" and ".flac" one kind.
        const QString extension = dot > slash ? input.mid(dot).toLower() : QString();
        if (kinds.contains(folder + u'\n' + extension)) {
            if (others.size() < count)
                others.append(i);
            continue;
        }
        kinds.insert(folder + u'\n' + extension);
        first.append(input);
    }
    QStringList chosen = first;
    for (qsizetype i = 0; i < others.size() && chosen.size() < count; ++i)
        chosen.append(inputs[others[i]]);
    return chosen;
}

QStringList probe_command(const EncodingJob& settings, const QString& output,
                          const ProbeSound& sound)
{
    EncodingJob job = settings;
    const bool picture = !job.audio_only && is_set(job.video_codec) && *job.video_codec != u"copy";
    job.input_file = (picture ? SOUND_AND_PICTURE : SOUND).arg(sound.rate).arg(sound.layout);
    job.output_file = output;
    FfmpegCommand command = ffmpeg_command(job);
    // "-f lavfi" has to stand among the input options, where it makes FFmpeg read the input name
    // as a filter description instead of a file.
    command.input_options << QStringLiteral("-hide_banner") << QStringLiteral("-nostdin")
                          << QStringLiteral("-f") << QStringLiteral("lavfi");
    // The generated sources have no end of their own, so this limit is what ends the run.
    command.output_options << QStringLiteral("-t") << PROBE_LENGTH;
    return command.arguments();
}

SettingsProbe::SettingsProbe(QObject* parent) : QObject(parent)
{
    settle.setSingleShot(true);
    settle.setInterval(SETTLE_TIME);
    connect(&settle, &QTimer::timeout, this, &SettingsProbe::start);
    // limit gets no handler here: each child connects its own, and end_running takes it away
    // again.
    limit.setSingleShot(true);
}

SettingsProbe::~SettingsProbe()
{
    settle.stop();
    // This must come before the children are deleted: their destructor waits for the process, and
    // a finished signal sent then would otherwise reach the handlers of an object being destroyed.
    end_running();
    // Replaced children still ending: they go before the folder they write in.
    qDeleteAll(findChildren<ProbeChild*>(QString(), Qt::FindDirectChildrenOnly));
    if (folder) {
        // The path is copied while the folder object still exists, and the record drops it only
        // after the removal, so an end in between still leaves it recorded.
        const QString path = folder->path();
        folder.reset();
        if (UnfinishedOutputRecord* record = UnfinishedOutputRecord::current())
            record->drop(path);
    }
}

void SettingsProbe::set_settle_time(std::chrono::milliseconds time)
{
    settle.setInterval(time);
}

void SettingsProbe::set_time_limit(std::chrono::milliseconds time)
{
    time_limit = time;
}

bool SettingsProbe::is_busy() const
{
    return settle.isActive() || running != nullptr;
}

void SettingsProbe::request(const EncodingJob& settings)
{
    wanted = settings;
    stand_in_due = true;
    // Starting an active timer begins its wait anew, so of several quick requests only the last
    // one's settings are tried.
    settle.start();
}

void SettingsProbe::set_input_list(std::function<QStringList()> listed)
{
    listed_inputs = std::move(listed);
}

void SettingsProbe::inputs_changed(const EncodingJob& settings)
{
    if (ffprobe_beside(FFMPEG_PATH).isEmpty())
        return;
    wanted = settings;
    settle.start();
}

void SettingsProbe::cancel()
{
    settle.stop();
    end_running();
}

void SettingsProbe::end_running()
{
    limit.stop();
    // Without this, handlers would pile up on the shared timer, and an earlier child's would fire
    // during a later one's run.
    limit.disconnect(this);
    if (running == nullptr)
        return;
    ProbeChild* child = std::exchange(running, nullptr);
    QProcess* const process = &child->process;
    // It answers no more; it goes once it has ended, without the event loop waiting for it.
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        // This often runs inside a signal handler of this very process, so the child may only be
        // deleted once control is back in the event loop.
        child->deleteLater();
    } else {
        // Connected before the kill, so that the end cannot be missed. Until then the child keeps
        // this probe as its parent, which is how the destructor finds it.
        connect(process, &QProcess::finished, child, &QObject::deleteLater);
        kill_child(*process);
    }
    if (!output.isEmpty())
        QFile::remove(std::exchange(output, QString()));
}

void SettingsProbe::finish(const QString& reason)
{
    // Ending the child first lets a slot on answered find no child running.
    end_running();
    emit answered(reason);
}

void SettingsProbe::start()
{
    end_running();
    if (FFMPEG_PATH.isEmpty())
        return finish(QString());
    // What was found holds for these settings only.
    const QStringList settings = probe_command(wanted, QString());
    // Both lists are built with the generated input and an empty output, so jobs that differ only
    // in their files compare equal and keep their answers.
    if (settings != tried_settings) {
        tried_settings = settings;
        found.clear();
    }
    ffprobe = ffprobe_beside(FFMPEG_PATH);
    sources = ffprobe.isEmpty() || !listed_inputs ? QStringList()
                                                  : inputs_to_read(listed_inputs(), MAX_READS);
    read_next();
}

void SettingsProbe::read_next()
{
    // An input with an absent sound counts as read too, so a failed or timed-out read is not
    // repeated in later checks.
    const auto unread =
        std::find_if(sources.cbegin(), sources.cend(),
                     [this](const QString& input) { return !read_sounds.contains(input); });
    if (unread == sources.cend())
        return try_next();
    const QString input = *unread;
    // A pipe's or a device's data would be taken from the batch that reads it.
    if (!QFileInfo(input).isFile()) {
        read_sounds.insert(input, std::nullopt);
        return read_next();
    }

    running = new ProbeChild(this);
    QProcess* const process = &running->process;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    // The child is ended before read_next, which may put a new one in running.
    const auto read = [this, input](std::optional<ProbeSound> sound) {
        end_running();
        read_sounds.insert(input, sound);
        read_next();
    };
    // A process that failed to start sends no finished signal. A crash sends both signals and is
    // left to the finished handler, so that it is handled once.
    connect(process, &QProcess::errorOccurred, this, [read](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            read(std::nullopt);
    });
    connect(process, &QProcess::finished, this,
            [read, process](int exit_code, QProcess::ExitStatus status) {
                read(status == QProcess::NormalExit && exit_code == 0
                         ? parse_probed_sound(process->readAllStandardOutput())
                         : std::nullopt);
            });
    connect(&limit, &QTimer::timeout, this, [read] { read(std::nullopt); });
    // The timer starts before the child: should the start fail at once, end_running stops it,
    // while the other order would leave it running for a child already given up.
    limit.start(READ_LIMIT);
    running->start(QStringList{ffprobe} + read_arguments(input));
}

QList<ProbeSound> SettingsProbe::sounds_to_try() const
{
    QList<ProbeSound> sounds;
    for (const QString& input : sources) {
        const std::optional<ProbeSound> sound = read_sounds.value(input);
        if (sound && !sounds.contains(*sound) && sounds.size() < MAX_SOUNDS)
            sounds.append(*sound);
    }
    return sounds;
}

// Null means not tried, an empty text that no failure was found, any other text the failure. The
// pointer leads into found and holds only until that list changes.
const QString* SettingsProbe::found_for(const ProbeSound& sound) const
{
    for (const auto& [tried, reason] : found) {
        if (tried == sound)
            return &reason;
    }
    return nullptr;
}

void SettingsProbe::try_next()
{
    QList<ProbeSound> sounds = sounds_to_try();
    if (sounds.isEmpty() && stand_in_due)
        sounds.append(stand_in_sound());
    std::optional<ProbeSound> untried;
    // The whole list is looked through before anything is started: a failure already known for the
    // second sound is answered even if the first is still untried.
    for (const ProbeSound& sound : std::as_const(sounds)) {
        const QString* reason = found_for(sound);
        if (reason != nullptr && !reason->isEmpty())
            return finish(*reason);
        if (reason == nullptr && !untried)
            untried = sound;
    }
    if (!untried) {
        // Every sound the batch will meet works; with none known, the stand-in's answer, if
        // these settings were ever tried on it, still holds.
        const QString* stand_in = found_for(stand_in_sound());
        return finish(sounds.isEmpty() && stand_in != nullptr ? *stand_in : QString());
    }
    const ProbeSound sound = *untried;

    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral(".quillmoth-settings-XXXXXX")));
        if (!folder->isValid()) {
            folder.reset();
            return finish(QString());
        }
        // However this program ends, the next start clears what a probe left.
        if (UnfinishedOutputRecord* record = UnfinishedOutputRecord::current())
            record->add_scratch_folder(folder->path());
    }
    // The format's own extension picks its muxer, as it does for a real output.
    output = folder->filePath(QStringLiteral("probe.") + wanted.format);
    const QStringList args = probe_command(wanted, output, sound);

    running = new ProbeChild(this);
    QProcess* const process = &running->process;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(QString());
    });
    connect(process, &QProcess::finished, this,
            [this, process, sound](int exit_code, QProcess::ExitStatus status) {
                QString reason;
                // A crash leaves the reason empty, as success does; only an ordinary exit with an
                // error code gives a line to report.
                if (status == QProcess::NormalExit && exit_code != 0) {
                    // "\r\n" is replaced first, since replacing each '\r' alone would turn it into
                    // two line breaks.
                    const QString text = QString::fromLocal8Bit(process->readAllStandardError())
                                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                             .replace(u'\r', u'\n');
                    reason = failure_cause(text).line;
                }
                if (sound == stand_in_sound())
                    stand_in_due = false;
                // The answer is stored before try_next looks again; otherwise the same sound would
                // still count as untried and be run without end.
                found.append({sound, reason});
                end_running();
                try_next();
            });
    // A timeout stores nothing in found, so a later check tries this sound again.
    connect(&limit, &QTimer::timeout, this, [this] { finish(QString()); });
    limit.start(time_limit);
    running->start(args);
}
