#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal closed) end the program in order instead of
// killing it. The handlers are in place from construction to destruction; the signal wakes
// the sleeping main loop, which then tells `onStop` on the main thread. A signal that comes
// before onStop is set is kept for it.

#include "Platform/RunLoop/MainThreadWake.h"

#include <functional>

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Main thread. Hears the signal once.
    void onStop(std::function<void(int signal)> reaction);

private:
    void deliver();

    Platform::MainThreadWake wake_;
    std::function<void(int)> reaction_;
    bool delivered_ = false;
};
