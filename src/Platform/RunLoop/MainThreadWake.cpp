#include "Platform/RunLoop/MainThreadWake.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform {

MainThreadWake::MainThreadWake(std::function<void()> onWake) : onWake_(std::move(onWake))
{
    fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd_ < 0)
        throw std::runtime_error("no event descriptor for the main thread's wake-ups");
    juce::LinuxEventLoop::registerFdCallback(
        fd_, [this](int) { drain(); }, POLLIN);
}

MainThreadWake::~MainThreadWake()
{
    juce::LinuxEventLoop::unregisterFdCallback(fd_);
    close(fd_);
}

void MainThreadWake::drain()
{
    std::uint64_t count = 0;
    if (read(fd_, &count, sizeof count) != sizeof count)
        return;
    if (onWake_)
        onWake_();
}

} // namespace Platform
