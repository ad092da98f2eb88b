/*
 * Runs a delegate's loop on a pthread and builds a wake-up on one atomic int. Start hands the
 * object to Run, which calls the delegate and then sets finished_; Stop clears the keep-running
 * flag, polls finished_ and joins. The delegate must stay alive until its loop has returned.
 */
#include "MTK/LAF/LAF_Thread.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace LAF {

Thread::~Thread() { Stop(); }

int Thread::Start(ThreadDelegate* delegate)
{
    delegate_ = delegate;
    started_ = true;
    // Both flags are set before the thread is created, as the new thread may read or write them at
    // once.
    keepRunning_.store(true, std::memory_order_release);
    finished_.store(false, std::memory_order_release);
    const int error = pthread_create(&thread_, nullptr, &Thread::Run, this);
    started_ = error == 0;
    return error;
}

void* Thread::Run(void* self)
{
    auto* thread = static_cast<Thread*>(self);
    if (thread->delegate_)
        thread->delegate_->OnThreadRun();
    thread->finished_.store(true, std::memory_order_release);
    return nullptr;
}

void Thread::Stop()
{
    if (!started_)
        return;
    RequestStop();
    int polls = 0;
    // The 1000 polls of 10 ms only time the warning; the join below still blocks until Run
    // returns.
    while (!finished_.load(std::memory_order_acquire) && polls < 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++polls;
    }
    if (!finished_.load(std::memory_order_acquire))
        std::printf("***** Warning Warning Warning: thread did not exit in 10 seconds !\n");
    pthread_join(thread_, nullptr);
    started_ = false;
}

void ThreadCondition::Wait() noexcept
{
    // The exchange takes and clears the signal in one step; a wake-up that finds 0 goes back to
    // waiting.
    while (signalled_.exchange(0, std::memory_order_acq_rel) == 0)
        signalled_.wait(0, std::memory_order_acquire);
}

void ThreadCondition::Signal() noexcept
{
    signalled_.store(1, std::memory_order_release);
    signalled_.notify_one();
}

} // namespace LAF
