#include "batch/stop_signals.h"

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
const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous_handling[std::size(STOP_SIGNALS)];
int signal_pipe[2] = {-1, -1};

// Async-signal-safe only: a lock-free store and a write that cannot block (a full pipe already
// holds a byte that wakes the notifier).
extern "C" void note_stop_signal(int signal)
{
    const int saved_errno = errno;
    signal_received.store(true);
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}
#endif

} // namespace

StopSignals::StopSignals()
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
    connect(notifier, &QSocketNotifier::activated, this, &StopSignals::on_readable);
    struct sigaction handling
    {
    };
    handling.sa_handler = note_stop_signal;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(STOP_SIGNALS); ++i)
        ::sigaction(STOP_SIGNALS[i], &handling, &previous_handling[i]);
#endif
}

StopSignals::~StopSignals()
{
#ifdef Q_OS_UNIX
    if (notifier == nullptr)
        return;
    for (std::size_t i = 0; i < std::size(STOP_SIGNALS); ++i)
        ::sigaction(STOP_SIGNALS[i], &previous_handling[i], nullptr);
    delete notifier;
    for (int& end : signal_pipe) {
        ::close(end);
        end = -1;
    }
#endif
}

bool StopSignals::any_received()
{
    return signal_received.load();
}

void StopSignals::on_readable()
{
#ifdef Q_OS_UNIX
    unsigned char bytes[16];
    ssize_t got = 0;
    while ((got = ::read(signal_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i)
            emit received(bytes[i]);
    }
#endif
}
