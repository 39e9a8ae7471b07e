#include "child_process.h"

#include <QProcess>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/syscall.h>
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

#ifdef Q_OS_UNIX
// Both ends close on exec, so that no program this one runs holds them. They are kept clear of
// the standard descriptors, which the child's set-up overwrites.
bool make_pipe(int (&ends)[2])
{
#ifdef Q_OS_DARWIN
    if (::pipe(ends) != 0)
        return false;
    for (const int end : ends)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
#else
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
#endif
    for (int& end : ends) {
        if (end > STDERR_FILENO)
            continue;
        const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(end);
        end = moved;
    }
    if (ends[0] >= 0 && ends[1] >= 0)
        return true;
    for (const int end : ends) {
        if (end >= 0)
            ::close(end);
    }
    return false;
}

// What runs between the child's fork and its exec makes plain system calls only. On Linux
// QProcess may make the child with a bare clone, after which the C library's locks (malloc's,
// the fork handlers') and the sanitizers' are as the program's other threads left them.
#ifdef Q_OS_LINUX
#define CHILD_SIDE __attribute__((no_sanitize("address", "thread", "undefined")))
CHILD_SIDE pid_t bare_fork()
{
#ifdef SYS_fork
    return static_cast<pid_t>(::syscall(SYS_fork));
#else
    return static_cast<pid_t>(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
}
CHILD_SIDE long bare_read(int fd, char* byte)
{
    return ::syscall(SYS_read, fd, byte, 1);
}
CHILD_SIDE void bare_close(int fd)
{
    ::syscall(SYS_close, fd);
}
CHILD_SIDE void bare_kill_group(pid_t group)
{
    ::syscall(SYS_kill, -group, SIGKILL);
}
[[noreturn]] CHILD_SIDE void bare_exit()
{
    for (;;)
        ::syscall(SYS_exit_group, 0);
}
#else
#define CHILD_SIDE
pid_t bare_fork()
{
    return ::fork();
}
long bare_read(int fd, char* byte)
{
    return ::read(fd, byte, 1);
}
void bare_close(int fd)
{
    ::close(fd);
}
void bare_kill_group(pid_t group)
{
    ::kill(-group, SIGKILL);
}
[[noreturn]] void bare_exit()
{
    ::_exit(0);
}
#endif

CHILD_SIDE void close_all_but(int kept, int descriptor_limit)
{
#ifdef Q_OS_LINUX
    const bool ranges_closed =
        (kept == 0 || ::syscall(SYS_close_range, 0U, unsigned(kept - 1), 0U) == 0) &&
        ::syscall(SYS_close_range, unsigned(kept + 1), ~0U, 0U) == 0;
    if (ranges_closed)
        return;
#endif
    for (int fd = 0; fd < descriptor_limit; ++fd) {
        if (fd != kept)
            bare_close(fd);
    }
}

// The watchdog. It must hold nothing but its end of the pipe, or the program would wait for
// its copies of the child's output pipes and start-up report. When the program's end closes,
// the job is over or the program is gone: it kills the group, itself included.
[[noreturn]] CHILD_SIDE void watch_group(int watch, pid_t group, int descriptor_limit)
{
    close_all_but(watch, descriptor_limit);
#ifdef Q_OS_LINUX
    ::syscall(SYS_prctl, PR_SET_NAME, "ffmpeg watchdog", 0UL, 0UL, 0UL);
#endif
    char byte = 0;
    for (;;) {
        const long got = bare_read(watch, &byte);
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
    }
    bare_kill_group(group);
    bare_exit();
}
#endif

} // namespace

ChildTie::ChildTie()
{
#ifdef Q_OS_UNIX
    int ends[2] = {-1, -1};
    // Without a pipe the child runs unwatched, as it would on a system without one.
    if (make_pipe(ends)) {
        watch_read = ends[0];
        watch_write = ends[1];
    }
#endif
}

ChildTie::~ChildTie()
{
#ifdef Q_OS_UNIX
    close_watch_read();
    if (watch_write >= 0)
        ::close(watch_write);
#endif
}

void ChildTie::close_watch_read()
{
#ifdef Q_OS_UNIX
    if (watch_read >= 0)
        ::close(watch_read);
    watch_read = -1;
#endif
}

void ChildTie::prepare_start(QProcess& process)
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
    const pid_t parent = ::getpid();
    const int watch = watch_read;
    const long open_max = ::sysconf(_SC_OPEN_MAX);
    const int descriptor_limit = open_max > 0 ? int(std::min(open_max, 1L << 20)) : 1024;
    process.setChildProcessModifier([parent, watch, descriptor_limit] {
        const bool grouped = ::setpgid(0, 0) == 0;
#ifdef Q_OS_LINUX
        // The signal is tied to the thread that forks, the worker, which outlives all of its
        // children.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (::getppid() != parent)
            ::_exit(127);
        // Only in a group of its own: the watchdog kills the group it is in.
        if (grouped && watch >= 0) {
            const pid_t group = ::getpgrp();
            if (bare_fork() == 0)
                watch_group(watch, group, descriptor_limit);
        }
    });
#endif
}

void ChildTie::adopt_started_child([[maybe_unused]] const QProcess& process)
{
    // From here on only the watchdog holds the read end, and only this program the write end.
    close_watch_read();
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
