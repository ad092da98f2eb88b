#include "DAW/RenderOrderExchange.h"

namespace Vorn::DAW {

RenderOrderExchange::~RenderOrderExchange()
{
    deleteChain(next_.exchange(nullptr));
    deleteChain(current_);
}

void RenderOrderExchange::deleteChain(Entry* entry)
{
    while (entry != nullptr) {
        Entry* older = entry->older;
        delete entry;
        entry = older;
    }
}

void RenderOrderExchange::publish(std::unique_ptr<RenderOrder> order)
{
    auto* entry = new Entry{std::move(order)};
    // One the render thread never picked up is nobody else's.
    deleteChain(next_.exchange(entry, std::memory_order_acq_rel));
    collect();
}

bool RenderOrderExchange::collect()
{
    // The render thread has moved past everything older than the entry it took last, and
    // never touches that entry's link again.
    if (Entry* taken = taken_.load(std::memory_order_acquire)) {
        deleteChain(taken->older);
        taken->older = nullptr;
    }
    return next_.load(std::memory_order_acquire) != nullptr;
}

} // namespace Vorn::DAW
