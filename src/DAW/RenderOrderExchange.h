#pragma once
// Hands render orders from the main thread to the render thread without a lock: the main
// thread publishes a new order, the render thread picks up the newest at the top of its next
// block, and the orders it has let go are deleted on the main thread, never on the render
// thread (deleting one releases the nodes only it still holds).
//
// One main thread publishes and collects; one render thread at a time acquires.

#include "DAW/RenderOrder.h"

#include <atomic>
#include <memory>

namespace Vorn::DAW {

class RenderOrderExchange {
public:
    RenderOrderExchange() = default;
    // With no render running.
    ~RenderOrderExchange();
    RenderOrderExchange(const RenderOrderExchange&) = delete;
    RenderOrderExchange& operator=(const RenderOrderExchange&) = delete;

    // Main thread. Null is published too: the render thread then has no order.
    void publish(std::unique_ptr<RenderOrder> order);
    // Main thread: deletes the orders the render thread has let go. True while something is
    // still waiting: an order not yet picked up, or one let go since.
    bool collect();

    // Render thread: the newest order published, null before the first or after a null one.
    RenderOrder* acquire() noexcept
    {
        if (next_.load(std::memory_order_relaxed) != nullptr)
            if (Entry* fresh = next_.exchange(nullptr, std::memory_order_acq_rel)) {
                fresh->older = current_;
                current_ = fresh;
                taken_.store(fresh, std::memory_order_release);
            }
        return current_ != nullptr ? current_->order.get() : nullptr;
    }

private:
    struct Entry {
        std::unique_ptr<RenderOrder> order;
        // What the render thread used before it took this one; only the render thread writes
        // it, before it publishes the entry as taken.
        Entry* older = nullptr;
    };
    static void deleteChain(Entry* entry);

    std::atomic<Entry*> next_{nullptr};
    std::atomic<Entry*> taken_{nullptr};
    Entry* current_ = nullptr; // the render thread's own
};

} // namespace Vorn::DAW
