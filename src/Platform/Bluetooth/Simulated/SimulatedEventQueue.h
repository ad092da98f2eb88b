#pragma once
// The simulated radio's Bluetooth thread: events wait here in the order they happened and
// run one at a time, either when a test steps them by hand on its own thread or on a
// serial thread of the queue's own. Stopping drops what is still waiting.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform::Bluetooth {

class SimulatedEventQueue {
public:
    enum class Delivery { ByHand, OwnThread };
    using Event = std::function<void()>;

    explicit SimulatedEventQueue(Delivery delivery);
    ~SimulatedEventQueue() { stop(); }
    SimulatedEventQueue(const SimulatedEventQueue&) = delete;
    SimulatedEventQueue& operator=(const SimulatedEventQueue&) = delete;

    void post(Event event);
    // By hand: runs the oldest event; false when none waits.
    bool step();
    // By hand: runs events, including those they post, until none waits; the number run.
    std::size_t runUntilIdle();
    // Own thread: blocks until nothing waits and nothing runs.
    void waitUntilIdle();
    std::size_t waiting() const;
    // Drops waiting events, refuses new ones and joins the thread.
    void stop();
    bool isOwnThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    void work();

    const Delivery delivery_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Event> events_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Platform::Bluetooth
