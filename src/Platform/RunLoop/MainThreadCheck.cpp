/*
 * Decides whether the caller is on the main thread by asking the installed run loop, then JUCE's
 * message manager, then comparing with the thread recorded at static initialisation. A failed
 * check prints the call site and aborts.
 */
#include "Platform/RunLoop/MainThreadCheck.h"

#include "Platform/RunLoop/RunLoop.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Platform {

namespace {
// Static initialisation runs on the thread that starts the program, before main.
const std::thread::id gStartingThread = std::this_thread::get_id();
} // namespace

bool OnMainThread() noexcept
{
    if (const auto* loop = RunLoop::installed())
        return loop->isMainThread();
    // Looked up without creating it, so that a mere check never brings the message manager into
    // being.
    if (const auto* messages = juce::MessageManager::getInstanceWithoutCreating())
        return messages->isThisTheMessageThread();
    return std::this_thread::get_id() == gStartingThread;
}

void MainThreadCheckFailed(const char* function, const char* file, int line) noexcept
{
    std::fprintf(stderr, "%s:%d: %s called off the main thread\n", file, line, function);
    std::abort();
}

} // namespace Platform
