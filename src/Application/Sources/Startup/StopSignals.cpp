/*
 * Carries a stop signal to the main thread: the handler only stores the number and wakes the loop,
 * then deliver runs the reaction.
 */
#include "Application/Sources/Startup/StopSignals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> gStopSignal{0};
std::atomic<const Platform::MainThreadWake*> gWake{nullptr};
struct sigaction gPrevious[std::size(kSignals)];

extern "C" void OnStopSignal(int signal)
{
    gStopSignal.store(signal);
    if (const auto* wake = gWake.load())
        wake->wake();
}

} // namespace

StopSignals::StopSignals() : wake_([this] { deliver(); })
{
    gStopSignal.store(0);
    // Published before the handlers are installed, since a signal may arrive at once.
    gWake.store(&wake_);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &gPrevious[i]);
}

StopSignals::~StopSignals()
{
    // The earlier handlers return before the wake pointer is cleared.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWake.store(nullptr);
}

void StopSignals::onStop(std::function<void(int)> reaction)
{
    reaction_ = std::move(reaction);
    if (gStopSignal.load() != 0)
        wake_.wake();
}

void StopSignals::deliver()
{
    const int signal = gStopSignal.load();
    if (signal == 0 || !reaction_ || delivered_)
        return;
    // Set before the call, so a second signal does not run the reaction again.
    delivered_ = true;
    reaction_(signal);
}
