#include "encoding_thread.h"

#include "build_command.h"
#include "ffmpeg_progress.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

const QString SUCCESS = QStringLiteral("Success");
const QString CANCELLED = QStringLiteral("Cancelled by user");
const QString TIMED_OUT = QStringLiteral("Encoding timed out (over 1 hour)");
const QString NOT_LAUNCHED = QStringLiteral("FFmpeg executable could not be launched.");
const QString FFMPEG_ERROR = QStringLiteral("FFmpeg error: ");
const QString UNKNOWN_ERROR = QStringLiteral("Unknown error");

constexpr qsizetype MESSAGE_TAIL = 500;

// The end of FFmpeg's error text, decoded as it arrives so that a character split between two
// reads decodes as it would in one piece, and trimmed so that a child writing without end
// cannot grow the program's memory.
class ErrorTail
{
public:
    void append(const QByteArray& bytes)
    {
        if (bytes.isEmpty())
            return;
        QString chunk = decoder(bytes);
        // A CR at the end of one read may be the first half of a CR LF split over two.
        if (pending_cr)
            chunk.prepend(u'\r');
        pending_cr = chunk.endsWith(u'\r');
        if (pending_cr)
            chunk.chop(1);
        chunk.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        chunk.replace(u'\r', u'\n');
        text += chunk;
        if (text.size() > 2 * KEEP)
            text.remove(0, text.size() - KEEP);
    }

    // The last 500 UTF-16 units (what QString::right gives), one fewer when the cut would
    // leave half of a surrogate pair at the front. Bytes of an unfinished character at the
    // very end are dropped, as one decoder call over the whole output would drop them.
    QString last_characters()
    {
        if (pending_cr) {
            text += u'\n';
            pending_cr = false;
        }
        QString tail = text.right(MESSAGE_TAIL);
        if (!tail.isEmpty() && tail.front().isLowSurrogate())
            tail.remove(0, 1);
        return tail;
    }

private:
    static constexpr qsizetype KEEP = 4 * MESSAGE_TAIL;

    QStringDecoder decoder{QStringConverter::System};
    bool pending_cr = false;
    QString text;
};

// Turns what FFmpeg writes into progress notifications, at most one per interval. News that
// comes too soon waits on a timer rather than being dropped, so a quiet spell after a burst
// still shows where the child got to.
class ProgressReporter
{
public:
    using Notify = std::function<void(double fraction, qint64 seconds_left)>;

    explicit ProgressReporter(Notify notify) : notify(std::move(notify))
    {
        clock.start();
        delay.setSingleShot(true);
        delay.setTimerType(Qt::PreciseTimer);
        QObject::connect(&delay, &QTimer::timeout, &delay, [this] { report(); });
    }

    // True when the child made progress.
    bool feed(QByteArrayView bytes)
    {
        if (!parser.feed(bytes))
            return false;
        estimate.add(wall_seconds(), parser.position());
        waiting = true;
        if (!delay.isActive()) {
            const qint64 due = last_report < 0 ? 0 : last_report + INTERVAL_MS - clock.elapsed();
            if (due <= 0)
                report();
            else
                delay.start(static_cast<int>(due));
        }
        return true;
    }

    // Sends what is still waiting; nothing of this job may follow its result.
    void finish()
    {
        delay.stop();
        if (waiting)
            report();
    }

private:
    static constexpr qint64 INTERVAL_MS = EncodingThread::PROGRESS_INTERVAL.count();

    double wall_seconds() const { return static_cast<double>(clock.elapsed()) / 1000; }

    void report()
    {
        waiting = false;
        last_report = clock.elapsed();
        const double fraction = parser.fraction();
        const qint64 left = fraction < 0
                                ? -1
                                : estimate.seconds_left(wall_seconds(), parser.duration().value() -
                                                                            parser.position());
        notify(fraction, left);
    }

    Notify notify;
    FfmpegProgress parser;
    TimeLeftEstimate estimate;
    QElapsedTimer clock;
    QTimer delay;
    qint64 last_report = -1;
    bool waiting = false;
};

void prepare_start(QProcess& process)
{
    // FFmpeg asks on the terminal when it is attached to one; it must never wait for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
#if defined(Q_OS_WIN)
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= CREATE_NO_WINDOW;
        // Qt has already put STARTF_USESTDHANDLES here for the pipes; keep it.
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_HIDE;
    });
#elif defined(Q_OS_UNIX)
    // Only async-signal-safe calls here: this runs in the child between fork and exec.
    // A group of its own lets a kill reach whatever the child starts, such as the real
    // encoder behind a wrapper script installed as "ffmpeg".
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::setpgid(0, 0);
#ifdef Q_OS_LINUX
        // If this program is killed outright, FFmpeg must not outlive it. The signal is tied
        // to the thread that forks, the worker, which outlives all of its children.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (::getppid() != parent)
            ::_exit(127);
    });
#endif
    // macOS gets the group and its kill, but has no parent-death signal: the child of a
    // program that is killed outright, or stopped by Ctrl-C in its terminal (which no longer
    // reaches the child's own group), is left to finish its file on its own.
}

#ifdef Q_OS_WIN
// Every child joins one job object that kills its members when the program's last handle to
// it closes, which happens even when the program itself is killed. Its processes also
// inherit it, so it holds everything a child starts.
HANDLE program_job()
{
    static const HANDLE job = [] {
        const HANDLE handle = CreateJobObjectW(nullptr, nullptr);
        if (handle != nullptr) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            SetInformationJobObject(handle, JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
        }
        return handle;
    }();
    return job;
}

void tie_to_program(const QProcess& process)
{
    const HANDLE job = program_job();
    if (job == nullptr)
        return;
    const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE,
                                     static_cast<DWORD>(process.processId()));
    if (child != nullptr) {
        AssignProcessToJobObject(job, child);
        CloseHandle(child);
    }
}
#endif

// Ends the child and everything it has started. Runs on the thread that reaps the child, so
// the id still names this child's group.
void kill_child(QProcess& process)
{
#if defined(Q_OS_WIN)
    // Only one child runs at a time, so the job holds only this child and its descendants.
    if (program_job() != nullptr)
        TerminateJobObject(program_job(), 1);
#elif defined(Q_OS_UNIX)
    // Fails harmlessly before the child has made its group: then the kill below suffices.
    if (const qint64 pid = process.processId(); pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
#endif
    process.kill();
}

// What a failed job leaves under an output's name is FFmpeg's partial work, unless the file
// was there before the job, when "-y" replaced a file the user had.
bool output_exists(const QString& output_file)
{
    const QFileInfo info(output_file);
    return info.exists() || info.isSymLink();
}

void remove_partial_output(const QString& output_file)
{
    const QFileInfo info(output_file);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(output_file);
}

} // namespace

EncodingThread::EncodingThread(QList<EncodingJob> jobs, std::chrono::milliseconds time_limit)
    : jobs(std::move(jobs)), time_limit(time_limit)
{}

EncodingThread::~EncodingThread()
{
    cancel();
    wait();
}

void EncodingThread::cancel()
{
    is_cancelled = true;
    // The kill is posted to the child's own thread rather than made here: QProcess is not
    // thread-safe, and the worker reaps the child only there, so a kill that arrives after
    // the reap is dropped with the process object instead of hitting a reused pid.
    const QMutexLocker locker(&process_lock);
    if (current_process != nullptr) {
        QProcess* const child = current_process;
        QMetaObject::invokeMethod(
            child, [child] { kill_child(*child); }, Qt::QueuedConnection);
        current_process = nullptr;
    }
}

JobResult EncodingThread::encode_file(const EncodingJob& job)
{
    const QStringList command = build_command(job);

    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    prepare_start(process);

    QTimer deadline;
    deadline.setSingleShot(true);
    ErrorTail error_text;
    ProgressReporter progress(
        [this](double fraction, qint64 left) { Q_EMIT job_progress(current_job, fraction, left); });
    connect(&process, &QProcess::readyReadStandardOutput, &process,
            [&process] { process.readAllStandardOutput(); });
    connect(&process, &QProcess::readyReadStandardError, &process, [&] {
        const QByteArray bytes = process.readAllStandardError();
        error_text.append(bytes);
        // The limit is there for a child that hangs, so it counts from the last sign that the
        // conversion moves; a long healthy file is never cut short.
        if (progress.feed(bytes) && deadline.isActive())
            deadline.start(time_limit);
    });

    // The wait is a local event loop, not waitForFinished, so that the kill posted by cancel
    // is delivered while the child runs. A failed launch never emits finished, so it ends the
    // loop too.
    QEventLoop loop;
    bool launch_failed = false;
    bool timed_out = false;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            launch_failed = true;
            loop.quit();
        }
    });
    connect(&deadline, &QTimer::timeout, &process, [&] {
        timed_out = true;
        kill_child(process);
    });

    process.start(QIODevice::ReadOnly);
#ifdef Q_OS_WIN
    tie_to_program(process);
#endif
    {
        const QMutexLocker locker(&process_lock);
        current_process = &process;
    }
    // A cancel that came while the list was built or the child launched found nothing to kill.
    if (is_cancelled)
        kill_child(process);
    // Signals reach this thread only through its event loop, so a child that has not ended by
    // now ends inside the loop; a quit before exec would be lost.
    if (process.state() != QProcess::NotRunning) {
        deadline.start(time_limit);
        loop.exec();
    }
    {
        const QMutexLocker locker(&process_lock);
        current_process = nullptr;
    }
    const QByteArray rest = process.readAllStandardError();
    error_text.append(rest);
    progress.feed(rest);
    progress.finish();

    if (timed_out)
        return {false, TIMED_OUT};
    if (launch_failed || process.error() == QProcess::FailedToStart) {
        if (!QFileInfo::exists(process.program()))
            return {false, NOT_LAUNCHED};
        return {false, process.errorString()};
    }
    if (is_cancelled)
        return {false, CANCELLED};
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {true, SUCCESS};
    const QString tail = error_text.last_characters();
    return {false, FFMPEG_ERROR + (tail.isEmpty() ? UNKNOWN_ERROR : tail)};
}

void EncodingThread::run()
{
    const auto total = static_cast<int>(jobs.size());
    for (int n = 1; n <= total; ++n) {
        if (is_cancelled)
            break;
        const EncodingJob& job = jobs[n - 1];
        current_job = n;
        Q_EMIT job_started(n, total, QFileInfo(job.input_file).fileName());
        const bool output_existed = output_exists(job.output_file);
        const JobResult result = encode_file(job);
        if (!result.success && !output_existed)
            remove_partial_output(job.output_file);
        ++completed_jobs;
        Q_EMIT job_complete(job.output_file, result.success, result.message, completed_jobs);
    }
    Q_EMIT all_complete();
}
