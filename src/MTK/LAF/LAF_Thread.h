#pragma once
// A thread that runs a delegate's loop, and the wake-up the stream feeder waits on.

#include <atomic>
#include <pthread.h>

namespace LAF {

class ThreadDelegate {
public:
    // Runs on the thread; loops while the thread's KeepRunning holds.
    virtual void OnThreadRun() = 0;
    virtual ~ThreadDelegate() = default;
};

class Thread {
public:
    virtual ~Thread();
    // Starts the thread; 0 on success, else the platform's error code.
    int Start(ThreadDelegate* delegate);
    // Asks the loop to end, waits up to 10 seconds for it, then joins the thread.
    void Stop();
    bool KeepRunning() const noexcept { return keepRunning_.load(std::memory_order_acquire); }
    void RequestStop() noexcept { keepRunning_.store(false, std::memory_order_release); }

private:
    static void* Run(void* self);

    ThreadDelegate* delegate_ = nullptr;
    bool started_ = false;
    std::atomic<bool> keepRunning_{false};
    std::atomic<bool> finished_{false};
    pthread_t thread_{};
};

// One-shot wake-up: Signal lets the next (or a waiting) Wait return once; several signals
// before a wait count as one; the first Wait returns at once. Signal neither locks nor
// allocates, so the render thread may call it.
class ThreadCondition {
public:
    virtual ~ThreadCondition() = default;
    void Wait() noexcept;
    void Signal() noexcept;

private:
    // An int, so that waiting and waking go straight to the kernel's futex.
    std::atomic<int> signalled_{1};
};

} // namespace LAF
