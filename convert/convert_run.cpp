/*
 * Carries a command line through to the process's exit status. Help, version and usage errors are
 * answered first; then the inputs are read, all jobs planned and checked for clashing outputs, and
 * this run's part picked out. From there the event loop drives a ConvertRun: it asks FFmpeg about
 * the settings, starts the batch, turns the batch's signals into status lines, results or JSON,
 * and emits ended once. Texts for people go to standard error, while JSON lines, dry-run commands,
 * help and version go to standard output.
 */
#include "convert/convert_run.h"

#include "batch/batch_plan.h"
#include "batch/batch_progress_text.h"
#include "batch/output_clashes.h"
#include "batch/result_line.h"
#include "batch/room_notice.h"
#include "batch/stop_signals.h"
#include "convert/convert_inputs.h"
#include "encoding/build_command.h"
#include "encoding/ffmpeg_path.h"
#include "encoding/settings_probe.h"
#include "files/temporary_output.h"
#include "files/unfinished_outputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString PROGRAM = QStringLiteral("quillmoth-convert");
// A terminal redraws its line this often at most; a log gets a line a second at most.
constexpr int TERMINAL_PACE_MS = 100;
constexpr int PLAIN_PACE_MS = 1000;

void write_to(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

bool is_terminal(std::FILE* stream)
{
#ifdef Q_OS_UNIX
    return ::isatty(::fileno(stream)) == 1;
#else
    Q_UNUSED(stream)
    return false;
#endif
}

QString state_name(FileState state)
{
    switch (state) {
    case FileState::Waiting:
        return QStringLiteral("waiting");
    case FileState::Converting:
        return QStringLiteral("converting");
    case FileState::Converted:
        return QStringLiteral("converted");
    case FileState::Skipped:
        return QStringLiteral("skipped");
    case FileState::Cancelled:
        return QStringLiteral("cancelled");
    case FileState::Failed:
        return QStringLiteral("failed");
    case FileState::NotConverted:
        return QStringLiteral("not_converted");
    }
    return {};
}

QStringList arguments_of(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

} // namespace

QString shell_quoted(const QString& argument)
{
    static const QRegularExpression PLAIN(QStringLiteral("\\A[A-Za-z0-9_@%+=:,./-]+\\z"));
    // The pattern wants at least one character, so an empty argument falls through and comes out
    // as '', which a shell keeps as an argument.
    if (PLAIN.match(argument).hasMatch())
        return argument;
    QString quoted = argument;
    // Inside single quotes a shell takes everything literally but the quote itself, so each one
    // closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// started gets a flag per job and is sized from the member, as the parameter of the same name has
// been moved from by then; jobs must therefore be declared before started in the class.
ConvertRun::ConvertRun(QList<EncodingJob> jobs, const ConvertOptions& options, int failed_before)
    : jobs(std::move(jobs)), options(options), failed_before(failed_before),
      on_terminal(is_terminal(stderr) && !options.json), started(this->jobs.size(), false)
{
    status_timer.setSingleShot(true);
    connect(&status_timer, &QTimer::timeout, this, [this] { show_status(true); });
}

ConvertRun::~ConvertRun() = default;

void ConvertRun::start()
{
    clock.start();
    // A part can be empty, as when three album folders are split into five parts, and so can the
    // whole list when no operand could be read. The run then goes straight to its summary without
    // a batch.
    if (jobs.isEmpty()) {
        on_finished();
        return;
    }
    // FFmpeg is asked about the settings before the first file, as the window asks before Start.
    probe = std::make_unique<SettingsProbe>();
    probe->set_settle_time(std::chrono::milliseconds(0));
    connect(probe.get(), &SettingsProbe::answered, this, [this](const QString& reason) {
        if (ending || stop_signal != 0)
            return;
        if (!reason.isEmpty()) {
            print_err(QStringLiteral("%1: these settings cannot work: %2").arg(PROGRAM, reason));
            if (options.json)
                print_json({{"event", "refused"}, {"reason", reason}});
            end(convert_status::USAGE);
            return;
        }
        start_batch();
    });
    // One job stands for all, since the jobs share their settings and differ in input and output.
    probe->request(jobs.first());
}

void ConvertRun::start_batch()
{
    batch = std::make_unique<BatchRun>(
        jobs, options.choices, nullptr, [] { return true; }, BatchRun::Pace{});
    connect(batch.get(), &BatchRun::file_state_changed, this, &ConvertRun::on_state);
    connect(batch.get(), &BatchRun::file_share_changed, this, [this](int index, double share) {
        // Assigning through running[index] would insert a missing entry, so a share that arrives
        // after its file has ended is passed over and the file does not come back into the status
        // line.
        if (running.contains(index))
            running[index] = share;
        show_status(false);
    });
    connect(batch.get(), &BatchRun::file_line_changed, this, [this](const QString& line) {
        file_line = line;
        show_status(false);
    });
    connect(batch.get(), &BatchRun::batch_line_changed, this, [this](const QString& line) {
        batch_line = line;
        show_status(false);
    });
    connect(batch.get(), &BatchRun::file_note, this, [this](int index, const QString& note) {
        print_err(
            QStringLiteral("%1: %2").arg(QFileInfo(jobs.at(index).output_file).fileName(), note));
    });
    connect(batch.get(), &BatchRun::out_of_room, this, &ConvertRun::on_out_of_room);
    connect(batch.get(), &BatchRun::finished, this, &ConvertRun::on_finished);
    if (!batch->start()) {
        print_err(PROGRAM + QStringLiteral(": the system would not create a worker thread"));
        end(convert_status::FAILED);
    }
}

void ConvertRun::stop(int signal)
{
    if (stop_signal != 0 || ending)
        return;
    // Set before the batch is cancelled, because on_finished takes the exit status from it. With
    // the batch running that is the way the run ends; before that, it ends at once and without a
    // summary.
    stop_signal = signal;
    if (batch && batch->is_running()) {
        clear_status();
        write_to(stderr, QStringLiteral("Cancelling encoding...\n"));
        batch->cancel();
        return;
    }
    if (probe)
        probe->cancel();
    // The status is the signal's number on top of SIGNALLED: an interrupt, signal 2, gives the 130
    // of the help text, and a termination, signal 15, gives 143.
    end(convert_status::SIGNALLED + signal);
}

void ConvertRun::on_state(int index, FileState state, const QString& message, const QString& cause)
{
    const EncodingJob& job = jobs.at(index);
    if (state == FileState::Converting) {
        // A share below 0 means that none is known yet; the status line then shows the name
        // without a percentage.
        running.insert(index, -1);
        started[index] = true;
    } else if (state != FileState::Waiting) {
        running.remove(index);
        if (state != FileState::NotConverted)
            ++done;
    }
    if (options.json) {
        QJsonObject object{{"event", "file"},
                           {"index", index},
                           {"input", job.input_file},
                           {"output", job.output_file},
                           {"state", state_name(state)}};
        if (!message.isEmpty())
            object.insert("message", message);
        if (!cause.isEmpty())
            object.insert("cause", cause);
        print_json(object);
    }
    // Starting and waiting are no results, and a cancelled file earns a line only when there is
    // something to say about it.
    const bool result = state == FileState::Converted || state == FileState::Skipped ||
                        state == FileState::Failed ||
                        (state == FileState::Cancelled && !message.isEmpty());
    if (result) {
        print_err(result_line(state == FileState::Converted || state == FileState::Skipped,
                              QFileInfo(job.output_file).fileName(), message));
    }
    show_status(false);
}

void ConvertRun::on_out_of_room(int index, const QString&, const QString& text)
{
    // Nothing further starts: the batch ends here, its files waiting for a run with room. The
    // window's text speaks of Resume; a terminal's run is started again instead.
    disk_full = true;
    const QString folder = QFileInfo(jobs.at(index).output_file).absolutePath();
    QString line = QStringLiteral("%1: the disk that holds %2 is full; nothing further starts")
                       .arg(PROGRAM, QDir::toNativeSeparators(folder));
    if (const qsizetype next = next_to_convert(jobs, started, options.choices.existing_outputs);
        next >= 0) {
        const QFileInfo input(jobs.at(next).input_file);
        line += QStringLiteral(". The next file, %1, needs about %2 of free space there (the "
                               "size of its input)")
                    .arg(input.fileName(), QLocale::c().formattedDataSize(input.size()));
    }
    print_err(line + QStringLiteral(". Make room, then run again with --existing skip."));
    if (options.json)
        print_json({{"event", "disk_full"}, {"folder", folder}, {"text", text}});
    // Comes last, so the notice stands before whatever the cancelling prints. The batch's finished
    // signal then leads to on_finished, which reads disk_full for the status.
    batch->cancel();
}

void ConvertRun::on_finished()
{
    const BatchOutcome outcome = batch ? batch->outcome() : BatchOutcome{};
    // Cleared here and the summary written directly, because print_err would draw the old status
    // line again beneath it.
    clear_status();
    const qint64 seconds = clock.elapsed() / 1000;
    QString summary = BatchProgressText::summary(outcome, seconds);
    if (failed_before > 0)
        summary += QStringLiteral(" · %1 not read").arg(failed_before);
    if (options.parts > 1)
        summary += QStringLiteral(" · part %1 of %2").arg(options.part).arg(options.parts);
    write_to(stderr, PROGRAM + QStringLiteral(": ") + summary + u'\n');
    // A stop signal outranks a full disk, and that outranks failed files: a run with two failures
    // that then fills the disk gives the status for the disk. An operand that could not be read
    // counts as a failure even when all files converted.
    int status = convert_status::DONE;
    if (stop_signal != 0)
        status = convert_status::SIGNALLED + stop_signal;
    else if (disk_full)
        status = convert_status::DISK_FULL;
    else if (outcome.failed > 0 || failed_before > 0)
        status = convert_status::FAILED;
    // Unread operands are added to the failed files here, two failures and one unread name giving
    // 3, where the text above tells them apart. The seconds keep their fraction, 59.9 where the
    // text has 59.
    if (options.json)
        print_json({{"event", "summary"},
                    {"converted", outcome.converted},
                    {"skipped", outcome.skipped},
                    {"failed", outcome.failed + failed_before},
                    {"cancelled", outcome.cancelled},
                    {"seconds", double(clock.elapsed()) / 1000.0},
                    {"status", status}});
    end(status);
}

QString ConvertRun::status_line() const
{
    QStringList parts{QStringLiteral("%1/%2 done").arg(done).arg(jobs.size())};
    // With several files at once each running one is named with its own share, cut to a whole
    // percent, so 0.427 reads 42%. One at a time, the batch's own line for the file is used.
    if (running.size() > 1 || (batch && batch->runs_several())) {
        for (auto it = running.constBegin(); it != running.constEnd(); ++it) {
            const QString name = QFileInfo(jobs.at(it.key()).input_file).fileName();
            parts.append(it.value() < 0
                             ? name
                             : QStringLiteral("%1 %2%").arg(name).arg(int(it.value() * 100)));
        }
    } else if (!file_line.isEmpty()) {
        parts.append(file_line);
    }
    if (!batch_line.isEmpty())
        parts.append(batch_line);
    return parts.join(QStringLiteral(" \u00b7 "));
}

void ConvertRun::show_status(bool now)
{
    if (ending)
        return;
    if (!now) {
        // A timer already running is left alone: starting it again on every change would put the
        // redrawing off for as long as changes keep coming. All changes within the wait end up in
        // one line.
        if (!status_timer.isActive())
            status_timer.start(on_terminal ? TERMINAL_PACE_MS : PLAIN_PACE_MS);
        return;
    }
    const QString line = status_line();
    if (line == last_status)
        return;
    last_status = line;
    if (options.json) {
        // Files are named by their index as text, since JSON keys are strings; a value of -1 means
        // the share is not known yet.
        QJsonObject shares;
        for (auto it = running.constBegin(); it != running.constEnd(); ++it)
            shares.insert(QString::number(it.key()), it.value());
        print_json({{"event", "progress"},
                    {"done", done},
                    {"total", int(jobs.size())},
                    {"running", shares},
                    {"line", line}});
        return;
    }
    if (on_terminal) {
        // The carriage return and the erase sequence clear the line first, so a shorter text
        // leaves no remains of a longer one. With no line break the cursor stays on it, which
        // status_shown records for clear_status.
        write_to(stderr, QStringLiteral("\r\033[K") + line);
        status_shown = true;
    } else {
        write_to(stderr, line + u'\n');
    }
}

void ConvertRun::clear_status()
{
    if (status_shown) {
        write_to(stderr, QStringLiteral("\r\033[K"));
        status_shown = false;
    }
}

void ConvertRun::print_err(const QString& line)
{
    clear_status();
    write_to(stderr, line + u'\n');
    // Redrawn at once: the line under the results stays current on a terminal.
    if (on_terminal && !last_status.isEmpty()) {
        write_to(stderr, QStringLiteral("\r\033[K") + last_status);
        status_shown = true;
    }
}

void ConvertRun::print_json(const QJsonObject& object)
{
    // toJson gives UTF-8, which goes out without write_to's conversion to the local encoding, and
    // the compact form holds no line break, so an object stays on one line.
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ConvertRun::end(int status)
{
    if (ending)
        return;
    // Set before the signal, so later calls to end, stop and show_status return at once and the
    // first status stands.
    ending = true;
    status_timer.stop();
    emit ended(status);
}

int run_convert(int argc, char** argv)
{
    const ConvertOptions options =
        parse_convert_options(arguments_of(argc, argv), std::max(QThread::idealThreadCount(), 1));
    switch (options.action) {
    case ConvertOptions::Action::show_help:
        write_to(stdout, convert_usage_text());
        return convert_status::DONE;
    case ConvertOptions::Action::show_version:
        write_to(stdout, convert_version_text());
        return convert_status::DONE;
    case ConvertOptions::Action::usage_error:
        write_to(stderr, options.error + QStringLiteral("\nTry 'quillmoth-convert --help'.\n"));
        return convert_status::USAGE;
    case ConvertOptions::Action::run:
        break;
    }

    QCoreApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty() && !options.dry_run) {
        write_to(stderr, PROGRAM + QStringLiteral(": FFmpeg not found on the PATH\n"));
        return convert_status::FAILED;
    }
    FFMPEG_PATH = ffmpeg.isEmpty() ? QStringLiteral("ffmpeg") : ffmpeg;

    const ConvertInputs inputs = read_inputs(options.operands, QDir::currentPath());
    for (const QString& complaint : inputs.complaints)
        write_to(stderr, complaint + u'\n');
    const QList<EncodingJob> all_jobs =
        plan_jobs(options.settings, inputs.entries, options.choices.output_folder);
    // Every part checks the whole batch, so that all refuse it alike.
    if (const QList<OutputClash> clashes = find_output_clashes(all_jobs); !clashes.isEmpty()) {
        for (const OutputClash& clash : clashes) {
            const QString line =
                clash.kind == OutputClash::Kind::OverwritesInput
                    ? QStringLiteral("%1: the output %2 of %3 is the input %4")
                    : QStringLiteral("%1: the output %2 of %3 would also be written from %4");
            write_to(stderr, line.arg(PROGRAM, QDir::toNativeSeparators(clash.output_file),
                                      QDir::toNativeSeparators(clash.input_file),
                                      QDir::toNativeSeparators(clash.other_file)) +
                                 u'\n');
        }
        write_to(stderr, PROGRAM + QStringLiteral(": nothing was started; rename those inputs "
                                                  "or choose another output folder\n"));
        return convert_status::USAGE;
    }
    QList<EncodingJob> jobs;
    // The indexes count through the whole list, so all_jobs has to hold one job for each entry, in
    // the same order.
    for (const int index : entries_of_part(inputs.entries, options.part, options.parts))
        jobs.append(all_jobs.at(index));

    if (options.dry_run) {
        for (const EncodingJob& job : std::as_const(jobs)) {
            QStringList quoted;
            for (const QString& argument : build_command(job))
                quoted.append(shell_quoted(argument));
            write_to(stdout, quoted.join(u' ') + u'\n');
        }
        return inputs.complaints.isEmpty() ? convert_status::DONE : convert_status::FAILED;
    }

    // Tasks on several machines may write one shared folder: their hidden files carry the
    // machine and the process, and only this machine's dead runs are cleared.
    TemporaryOutput::set_name_tag(host_for_file_names() + u'-' +
                                  QString::number(QCoreApplication::applicationPid()));
    const QString state_folder = unfinished_outputs_folder();
    for (const QString& removed : clear_abandoned_records(state_folder))
        write_to(
            stderr,
            QString::fromLatin1(REMOVED_UNFINISHED_OUTPUT).arg(QDir::toNativeSeparators(removed)) +
                u'\n');
    // Made after the clearing and before the run, so it outlives the run, which is destroyed
    // first.
    UnfinishedOutputRecord record(state_folder);

    ConvertRun run(jobs, options, int(inputs.complaints.size()));
    StopSignals signals_heard;
    QObject::connect(&signals_heard, &StopSignals::received, &run, &ConvertRun::stop);
    int status = convert_status::DONE;
    QObject::connect(&run, &ConvertRun::ended, &app, [&status](int ended_with) {
        status = ended_with;
        QCoreApplication::exit(0);
    });
    // Queued so that it runs inside the event loop. Called directly, a run without jobs would emit
    // ended before exec, where exit has no loop to leave, and exec would then wait for good.
    QMetaObject::invokeMethod(&run, &ConvertRun::start, Qt::QueuedConnection);
    QCoreApplication::exec();
    return status;
}
