#include "encoding/child_tie.h"

#include <QMutex>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#if defined(__SANITIZE_THREAD__)
#define THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define THREAD_SANITIZER 1
#endif
#endif

// A watchdog that shares this program's memory, as the child does until its exec (QProcess
// starts it the way vfork does), costs a fraction of one that copies it, which a batch of short
// files notices. It runs on a stack of its own, freed only once the kernel has cleared
// `running` as the watchdog ends, as for a thread's stack. It writes nothing else: its signals
// are blocked, and the calls it makes before it waits cannot fail where close_range exists.
struct WatchdogStack
{
    alignas(64) char bytes[16 * 1024];
    int watch = -1;
    int descriptor_limit = 0;
    int shared = 0;  // set by a child that shares this program's memory, before the watchdog
    int running = 1; // cleared by the kernel when the watchdog ends (CLONE_CHILD_CLEARTID)
};

namespace {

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

// What runs between the child's fork and its exec, and in the watchdog, makes plain system
// calls only: QProcess starts the child the way vfork does, so the C library's locks (malloc's,
// the fork handlers') and the sanitizers' are the program's, which other threads may hold.
#ifdef Q_OS_LINUX
#define CHILD_SIDE __attribute__((no_sanitize("address", "thread", "undefined")))
using SignalSet = std::uint64_t;
CHILD_SIDE void bare_block_signals(SignalSet* saved)
{
    const SignalSet all = ~SignalSet();
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &all, saved, sizeof(SignalSet));
}
CHILD_SIDE void bare_restore_signals(const SignalSet* saved)
{
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, saved, nullptr, sizeof(SignalSet));
}
CHILD_SIDE pid_t bare_fork()
{
#ifdef SYS_fork
    return static_cast<pid_t>(::syscall(SYS_fork));
#else
    return static_cast<pid_t>(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
}
CHILD_SIDE pid_t bare_group()
{
    return static_cast<pid_t>(::syscall(SYS_getpgid, 0));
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
using SignalSet = sigset_t;
void bare_block_signals(SignalSet* saved)
{
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, saved);
}
void bare_restore_signals(const SignalSet* saved)
{
    ::sigprocmask(SIG_SETMASK, saved, nullptr);
}
pid_t bare_fork()
{
    return ::fork();
}
pid_t bare_group()
{
    return ::getpgrp();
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
[[noreturn]] CHILD_SIDE void watch_group(int watch, int descriptor_limit)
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
    bare_kill_group(bare_group());
    bare_exit();
}

#ifdef Q_OS_LINUX
CHILD_SIDE int watchdog_main(void* stack)
{
    const auto* own = static_cast<const WatchdogStack*>(stack);
    watch_group(own->watch, own->descriptor_limit);
}

bool watchdog_may_share_memory()
{
#ifdef THREAD_SANITIZER
    // Its clone wrapper would take locks that other threads may hold.
    return false;
#else
    static const bool may = ::syscall(SYS_close_range, ~0U, ~0U, 0U) == 0;
    return may;
#endif
}
#endif

// Called in the child, in its own group. The watchdog starts with every signal blocked, so
// that none can run this program's handlers in it; the child gets its mask back before the exec.
CHILD_SIDE void start_watchdog(int watch, int descriptor_limit, WatchdogStack* stack)
{
    SignalSet saved{};
    bare_block_signals(&saved);
#ifdef Q_OS_LINUX
    if (stack != nullptr) {
        stack->shared = 1;
        if (::clone(watchdog_main, stack->bytes + sizeof stack->bytes,
                    CLONE_VM | CLONE_CHILD_CLEARTID | SIGCHLD, stack, nullptr, nullptr,
                    &stack->running) < 0)
            stack->running = 0;
        bare_restore_signals(&saved);
        return;
    }
#else
    Q_UNUSED(stack);
#endif
    if (bare_fork() == 0)
        watch_group(watch, descriptor_limit);
    bare_restore_signals(&saved);
}

// Stacks whose watchdog may still run, each freed once it has ended or was never used (when
// the child did not share this program's memory, its watchdog ran on the child's copy).
// Never destroyed, so that a watchdog still running at exit keeps its stack.
void retire(WatchdogStack* stack)
{
    static QBasicMutex lock;
    static auto* const retired = new std::vector<WatchdogStack*>;
    const QMutexLocker locker(&lock);
    retired->push_back(stack);
    std::erase_if(*retired, [](WatchdogStack* each) {
        const bool done =
            std::atomic_ref(each->shared).load() == 0 || std::atomic_ref(each->running).load() == 0;
        if (done)
            delete each;
        return done;
    });
}

} // namespace

ChildTie::ChildTie()
{
    int ends[2] = {-1, -1};
    // Without a pipe the child runs unwatched, as it would on a system without one.
    if (!make_pipe(ends))
        return;
    watch_read = ends[0];
    watch_write = ends[1];
    const long open_max = ::sysconf(_SC_OPEN_MAX);
    descriptor_limit = open_max > 0 ? int(std::min(open_max, 1L << 20)) : 1024;
#ifdef Q_OS_LINUX
    if (watchdog_may_share_memory()) {
        watchdog_stack = new WatchdogStack;
        watchdog_stack->watch = watch_read;
        watchdog_stack->descriptor_limit = descriptor_limit;
    }
#endif
}

ChildTie::~ChildTie()
{
    close_watch_read();
    if (watch_write >= 0)
        ::close(watch_write);
    if (watchdog_stack != nullptr)
        retire(watchdog_stack);
}

void ChildTie::close_watch_read()
{
    if (watch_read >= 0)
        ::close(watch_read);
    watch_read = -1;
}

void ChildTie::prepare_start(QProcess& process)
{
    // FFmpeg asks on the terminal when it is attached to one; it must never wait for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    // Only async-signal-safe calls here: this runs in the child between fork and exec.
    const pid_t parent = ::getpid();
    const int watch = watch_read;
    const int limit = descriptor_limit;
    WatchdogStack* const stack = watchdog_stack;
    process.setChildProcessModifier([parent, watch, limit, stack] {
        const bool grouped = ::setpgid(0, 0) == 0;
#ifdef Q_OS_LINUX
        // The signal is tied to the thread that forks, the worker, which outlives all of its
        // children.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (::getppid() != parent)
            ::_exit(127);
        // Only in a group of its own: the watchdog kills the group it is in.
        if (grouped && watch >= 0)
            start_watchdog(watch, limit, stack);
    });
}

void ChildTie::adopt_started_child(const QProcess& /*process*/)
{
    // From here on only the watchdog holds the read end, and only this program the write end.
    close_watch_read();
}

void kill_child(QProcess& process)
{
    // Fails harmlessly before the child has made its group: then the kill below suffices.
    if (const qint64 pid = process.processId(); pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
}

void stop_child(QProcess& process)
{
    // The watchdog blocks every signal, so SIGTSTP stops the rest of the group but not it: a
    // stopped watchdog could no longer end the group when the program dies. SIGSTOP, which
    // cannot be caught, makes sure of FFmpeg itself, in case it handles SIGTSTP.
    if (const qint64 pid = process.processId(); pid > 0) {
        ::kill(-static_cast<pid_t>(pid), SIGTSTP);
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
    }
}

void continue_child(QProcess& process)
{
    // Also to FFmpeg alone, in case it was stopped before it had made its group.
    if (const qint64 pid = process.processId(); pid > 0) {
        ::kill(-static_cast<pid_t>(pid), SIGCONT);
        ::kill(static_cast<pid_t>(pid), SIGCONT);
    }
}
