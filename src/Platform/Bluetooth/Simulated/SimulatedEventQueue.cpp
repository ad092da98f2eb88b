/*
 * Runs posted closures one at a time in posting order; each is taken from the deque under the
 * mutex and called with it released, so an event may itself post. Either step and runUntilIdle
 * drain the deque on the caller's thread, or work does so on the worker. Once stop sets stopping_,
 * no further event is queued or started.
 */
#include "Platform/Bluetooth/Simulated/SimulatedEventQueue.h"

namespace Platform::Bluetooth {

SimulatedEventQueue::SimulatedEventQueue(Delivery delivery) : delivery_(delivery)
{
    if (delivery_ == Delivery::OwnThread)
        worker_ = std::thread([this] { work(); });
}

void SimulatedEventQueue::post(Event event)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        events_.push_back(std::move(event));
    }
    wake_.notify_one();
}

bool SimulatedEventQueue::step()
{
    Event event;
    {
        std::lock_guard lock(mutex_);
        if (events_.empty() || stopping_)
            return false;
        event = std::move(events_.front());
        events_.pop_front();
    }
    event();
    return true;
}

std::size_t SimulatedEventQueue::runUntilIdle()
{
    std::size_t count = 0;
    while (step())
        ++count;
    return count;
}

void SimulatedEventQueue::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    // An empty deque is not enough: the worker pops an event before running it, and busy_ covers
    // that one.
    idle_.wait(lock, [this] { return stopping_ || (events_.empty() && !busy_); });
}

std::size_t SimulatedEventQueue::waiting() const
{
    std::lock_guard lock(mutex_);
    return events_.size();
}

void SimulatedEventQueue::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        events_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    // A thread cannot join itself, so when an event calls stop, work leaves its loop after that
    // event returns.
    if (worker_.joinable() && !isOwnThread())
        worker_.join();
}

void SimulatedEventQueue::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !events_.empty(); });
        if (stopping_)
            return;
        Event event = std::move(events_.front());
        events_.pop_front();
        busy_ = true;
        lock.unlock();
        event();
        // Frees the captures while unlocked and before busy_ clears.
        event = nullptr;
        lock.lock();
        busy_ = false;
        if (events_.empty())
            idle_.notify_all();
    }
}

} // namespace Platform::Bluetooth
