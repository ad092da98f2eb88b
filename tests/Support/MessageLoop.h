#pragma once
// A JUCE message loop for tests of timers, delayed calls and main-thread delivery: the
// test's thread becomes the message thread for as long as a MessageLoop lives, and
// RunFor / RunUntil pump it.

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

namespace TestSupport {

class MessageLoop {
public:
    // Pumps messages for the given time.
    void RunFor(std::chrono::milliseconds time)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(time.count()));
    }

    // Pumps messages until the condition holds or the time is up; returns the condition.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!condition() && std::chrono::steady_clock::now() < end)
            RunFor(std::chrono::milliseconds(5));
        return condition();
    }

private:
    juce::ScopedJuceInitialiser_GUI juce_;
};

} // namespace TestSupport
