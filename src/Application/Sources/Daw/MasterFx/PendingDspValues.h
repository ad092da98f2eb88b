#pragma once
// Values for a module's setters, handed from the main thread to the render thread through
// the engine's knob queue: the writer stores a key's value and marks the key changed; the
// reader, at the start of its block, gets every changed key once with its latest value.
// Lock-free and without allocation after construction.

#include "Application/Sources/Engine/PendingChanges.h"

#include <array>
#include <atomic>
#include <cstddef>

template <std::size_t Keys>
class PendingDspValues {
public:
    // Writer. A key outside the set is ignored.
    void Post(std::size_t key, float value) noexcept
    {
        if (key >= Keys)
            return;
        values_[key].store(value, std::memory_order_relaxed);
        changes_.Post(key);
    }
    // Reader: apply(key, value) for every changed key, in the order they first changed.
    template <class Apply>
    void Drain(Apply&& apply) noexcept
    {
        changes_.Drain([&](std::size_t key) { apply(key, values_[key].load(std::memory_order_relaxed)); });
    }
    // Reader: nothing waits to be drained.
    bool Empty() const noexcept { return changes_.Empty(); }

private:
    std::array<std::atomic<float>, Keys> values_{};
    PendingChanges<Keys> changes_;
};
