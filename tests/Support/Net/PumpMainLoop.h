#pragma once
// Waiting for the network worker in a test: the worker is a real thread, so the test runs
// the virtual main loop's posted work until a condition holds or a real-time bound passes.

#include "Platform/RunLoop/VirtualClock.h"

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

inline bool PumpUntil(Platform::VirtualClock& clock, const std::function<bool()>& condition,
                      std::chrono::milliseconds bound = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        clock.runPending();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Runs the main loop's posted work for a while: what arrives in that time is delivered.
inline void PumpFor(Platform::VirtualClock& clock, std::chrono::milliseconds time)
{
    PumpUntil(
        clock, [] { return false; }, time);
}

} // namespace TestSupport
