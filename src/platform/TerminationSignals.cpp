// Termination signals through a self-pipe.
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// The handler cannot reach the object, so the pipe is shared here, which is why only one object
// per process may exist.
int g_pipe[2] = {-1, -1};

// The handler only calls write(). The write end is non-blocking, so a full pipe drops the byte
// instead of stalling the handler.
void OnSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!::write(g_pipe[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &sa, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction sa {};
    // The default handlers are restored before the pipe is closed, so a late signal never writes
    // to a closed descriptor.
    sa.sa_handler = SIG_DFL;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &sa, nullptr);
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::Read()
{
    unsigned char byte = 0;
    // The loop drains every pending byte, emitting one Requested per signal received. The
    // non-blocking read returns -1 once the pipe is empty.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit Requested(byte);
}

} // namespace platform
