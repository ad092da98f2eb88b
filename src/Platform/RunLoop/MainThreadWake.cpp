/*
 * Ties a wake descriptor to the JUCE event loop, which calls back on the message thread when it
 * becomes readable.
 */
#include "Platform/RunLoop/MainThreadWake.h"

#include <juce_events/juce_events.h>

#include <poll.h>

namespace Platform {

MainThreadWake::MainThreadWake(std::function<void()> onWake) : onWake_(std::move(onWake))
{
    juce::LinuxEventLoop::registerFdCallback(
        wake_.descriptor(), [this](int) { drain(); }, POLLIN);
}

MainThreadWake::~MainThreadWake() { juce::LinuxEventLoop::unregisterFdCallback(wake_.descriptor()); }

void MainThreadWake::drain()
{
    // Taking the wake first lets one that arrives during onWake_ trigger another run.
    if (wake_.take() && onWake_)
        onWake_();
}

} // namespace Platform
