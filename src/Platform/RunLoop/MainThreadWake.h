#pragma once
// Wakes the main thread from anywhere: another thread, the render thread, a signal
// handler. wake() writes to an eventfd, which neither allocates nor locks and is
// async-signal-safe; the main loop sleeps on the descriptor and runs `onWake` on the main
// thread, once for any number of wakes that arrived since it last ran.
//
// The main loop is the JUCE message loop, so a wake is made while the JUCE message
// machinery exists (in the program, all along); wakes sent before the loop dispatches run
// `onWake` when it does.

#include "Platform/Sync/ThreadWake.h"

#include <functional>

namespace Platform {

class MainThreadWake {
public:
    explicit MainThreadWake(std::function<void()> onWake);
    ~MainThreadWake();
    MainThreadWake(const MainThreadWake&) = delete;
    MainThreadWake& operator=(const MainThreadWake&) = delete;

    // Any thread, a signal handler too. Inline, so the render path that calls it needs
    // nothing of the message loop.
    void wake() const noexcept { wake_.wake(); }

private:
    void drain();

    ThreadWake wake_;
    std::function<void()> onWake_;
};

} // namespace Platform
