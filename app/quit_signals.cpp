#include "app/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <iterator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::atomic_bool signal_received{false};
static_assert(std::atomic_bool::is_always_lock_free, "the handler may only touch lock-free data");

#ifdef Q_OS_UNIX
const int QUIT_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction previous_handling[std::size(QUIT_SIGNALS)];
int signal_pipe[2] = {-1, -1};

// Async-signal-safe only: a lock-free store and a write that cannot block (a full pipe already
// holds a byte that wakes the notifier).
extern "C" void note_quit_signal(int)
{
    const int saved_errno = errno;
    signal_received.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}
#endif

} // namespace

QuitSignals::QuitSignals()
{
    // What an earlier one noted (a process that makes several, as tests do) is not this one's.
    signal_received.store(false);
#ifdef Q_OS_UNIX
    if (::pipe(signal_pipe) != 0)
        return;
    // Neither end reaches FFmpeg or anything else this program starts.
    for (const int end : signal_pipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitSignals::on_signal);

    struct sigaction handling
    {
    };
    handling.sa_handler = note_quit_signal;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        ::sigaction(QUIT_SIGNALS[i], &handling, &previous_handling[i]);
#endif
}

QuitSignals::~QuitSignals()
{
#ifdef Q_OS_UNIX
    if (notifier == nullptr)
        return;
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        ::sigaction(QUIT_SIGNALS[i], &previous_handling[i], nullptr);
    delete notifier;
    for (int& end : signal_pipe) {
        ::close(end);
        end = -1;
    }
#endif
}

bool QuitSignals::received()
{
    return signal_received.load();
}

void QuitSignals::on_signal()
{
#ifdef Q_OS_UNIX
    char bytes[64];
    while (::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    QCoreApplication::quit();
}
