#include "encoding/settings_probe.h"

#include "encoding/build_command.h"
#include "encoding/child_tie.h"
#include "encoding/failure_cause.h"
#include "encoding/ffmpeg_command.h"
#include "encoding/ffmpeg_path.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>

namespace {

// A fifth of a second opens every encoder and writes the container's header and first packets,
// where unusable settings fail.
const QString PROBE_LENGTH = QStringLiteral("0.2");
const QString SOUND = QStringLiteral("anullsrc=r=48000:cl=stereo");
// lavfi takes the outputs labelled out0, out1... as the input's streams.
const QString SOUND_AND_PICTURE =
    QStringLiteral("testsrc2=size=320x240:rate=25[out0];anullsrc=r=48000:cl=stereo[out1]");

} // namespace

// A probe's FFmpeg, tied to this program as a job's is, so that none outlives it however it
// ends. The tie is declared first and so closed after the child has been reaped.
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

    void start(const QStringList& args)
    {
        tie.prepare_start(process);
        process.start(args.constFirst(), args.mid(1), QIODevice::ReadOnly);
        tie.adopt_started_child(process);
    }

    ChildTie tie;
    QProcess process;
};

QStringList probe_command(const EncodingJob& settings, const QString& output)
{
    EncodingJob job = settings;
    const bool picture = !job.audio_only && is_set(job.video_codec) && *job.video_codec != u"copy";
    job.input_file = picture ? SOUND_AND_PICTURE : SOUND;
    job.output_file = output;
    FfmpegCommand command = ffmpeg_command(job);
    command.input_options << QStringLiteral("-hide_banner") << QStringLiteral("-nostdin")
                          << QStringLiteral("-f") << QStringLiteral("lavfi");
    command.output_options << QStringLiteral("-t") << PROBE_LENGTH;
    return command.arguments();
}

SettingsProbe::SettingsProbe(QObject* parent) : QObject(parent)
{
    settle.setSingleShot(true);
    settle.setInterval(SETTLE_TIME);
    connect(&settle, &QTimer::timeout, this, &SettingsProbe::start);
    limit.setSingleShot(true);
    limit.setInterval(TIME_LIMIT);
    connect(&limit, &QTimer::timeout, this, [this] { finish(QString()); });
}

SettingsProbe::~SettingsProbe()
{
    settle.stop();
    end_running();
    // Replaced probes still ending: their children go before the folder they write in.
    qDeleteAll(findChildren<ProbeChild*>(QString(), Qt::FindDirectChildrenOnly));
}

void SettingsProbe::set_settle_time(std::chrono::milliseconds time)
{
    settle.setInterval(time);
}

void SettingsProbe::set_time_limit(std::chrono::milliseconds time)
{
    limit.setInterval(time);
}

bool SettingsProbe::is_busy() const
{
    return settle.isActive() || running != nullptr;
}

void SettingsProbe::request(const EncodingJob& settings)
{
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
    if (running == nullptr)
        return;
    ProbeChild* child = std::exchange(running, nullptr);
    QProcess* const process = &child->process;
    // It answers no more; it goes once it has ended, without the event loop waiting for it.
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        child->deleteLater();
    } else {
        connect(process, &QProcess::finished, child, &QObject::deleteLater);
        kill_child(*process);
    }
    QFile::remove(output);
}

void SettingsProbe::finish(const QString& reason)
{
    end_running();
    emit answered(reason);
}

void SettingsProbe::start()
{
    end_running();
    if (FFMPEG_PATH.isEmpty())
        return finish(QString());
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral(".quillmoth-settings-XXXXXX")));
        if (!folder->isValid()) {
            folder.reset();
            return finish(QString());
        }
    }
    // The format's own extension picks its muxer, as it does for a real output.
    output = folder->filePath(QStringLiteral("probe.") + wanted.format);
    const QStringList args = probe_command(wanted, output);

    running = new ProbeChild(this);
    QProcess* const process = &running->process;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(QString());
    });
    connect(process, &QProcess::finished, this,
            [this, process](int exit_code, QProcess::ExitStatus status) {
                QString reason;
                if (status == QProcess::NormalExit && exit_code != 0) {
                    const QString text = QString::fromLocal8Bit(process->readAllStandardError())
                                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                             .replace(u'\r', u'\n');
                    reason = failure_cause(text).line;
                }
                finish(reason);
            });
    limit.start();
    running->start(args);
}
