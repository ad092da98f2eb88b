#pragma once
// Wakes one sleeping thread from any other, the render thread and signal handlers among
// them: wake() adds to an eventfd, which neither locks nor allocates in user space and is
// async-signal-safe; wait() sleeps on the descriptor until a wake arrives and takes every
// wake that arrived before it, so a wake sent while the thread was busy is not lost. A
// thread that sleeps in a loop of its own (the main thread's message loop) watches
// descriptor() there and calls take() when it is readable.

#include <cerrno>
#include <cstdint>

#include <unistd.h>

namespace Platform {

class ThreadWake {
public:
    // Throws std::runtime_error when the system gives no descriptor.
    ThreadWake();
    ~ThreadWake();
    ThreadWake(const ThreadWake&) = delete;
    ThreadWake& operator=(const ThreadWake&) = delete;

    // Any thread, a signal handler too. Inline, so the render path that calls it is a single
    // system call.
    void wake() const noexcept
    {
        // A signal handler must leave errno as the code it interrupted had it.
        const int saved = errno;
        const std::uint64_t one = 1;
        // A full counter (never in practice) already means "woken": nothing is lost.
        while (write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        errno = saved;
    }

    // The one waiting thread: until a wake; a negative timeout waits for ever. False when
    // the time ran out first.
    bool wait(int timeoutMilliseconds = -1) const noexcept;
    // Takes the wakes that arrived without waiting; false when there were none.
    bool take() const noexcept;

    int descriptor() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

} // namespace Platform
