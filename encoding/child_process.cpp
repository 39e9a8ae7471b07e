#include "child_process.h"

#include <QProcess>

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
#endif

} // namespace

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

void adopt_started_child([[maybe_unused]] const QProcess& process)
{
#ifdef Q_OS_WIN
    const HANDLE job = program_job();
    if (job == nullptr)
        return;
    const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE,
                                     static_cast<DWORD>(process.processId()));
    if (child != nullptr) {
        AssignProcessToJobObject(job, child);
        CloseHandle(child);
    }
#endif
}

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
