/*
 * Sleeps on and drains a non-blocking eventfd, whose counter gathers wakes from other threads
 * until one read empties it.
 */
#include "Platform/Sync/ThreadWake.h"

#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>

namespace Platform {

ThreadWake::ThreadWake() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (fd_ < 0)
        throw std::runtime_error("no event descriptor for a thread's wake-ups");
}

ThreadWake::~ThreadWake() { close(fd_); }

bool ThreadWake::wait(int timeoutMilliseconds) const noexcept
{
    pollfd waiting{fd_, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&waiting, 1, timeoutMilliseconds)) < 0 && errno == EINTR) {
    }
    // On a timeout poll gives 0, so nothing is read and the answer is false.
    return ready > 0 && take();
}

bool ThreadWake::take() const noexcept
{
    std::uint64_t count = 0;
    return read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

} // namespace Platform
