#pragma once
// Lock-free hand-overs between one writing thread and one reading thread, with no
// allocation after construction.
//
// PendingChanges: which of a fixed set of keys changed since the reader last looked. A key
// is queued once however often it changes before the reader drains it, so the ring (one
// slot a key) can never be full and a change is never lost; the reader gets the keys in
// the order they first changed and reads each key's value, kept by the caller in an
// atomic, at drain time, so the last write wins. The writer stores the value before it
// posts the key; the reader clears the key before it reads the value, so a write racing
// the drain either is seen by it or queues the key again.

#include "Platform/Sync/SpscRing.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

template <std::size_t Keys>
class PendingChanges {
public:
    // Writer: marks a key changed; false only for a key outside the set.
    bool Post(std::size_t key) noexcept
    {
        if (key >= Keys)
            return false;
        if (!queued_[key].exchange(true, std::memory_order_acq_rel))
            ring_.Push(static_cast<uint16_t>(key)); // cannot fail: each key holds one slot at most
        return true;
    }
    // Reader: calls apply(key) for every changed key, in the order they first changed.
    template <class Apply>
    void Drain(Apply&& apply) noexcept
    {
        uint16_t key;
        while (ring_.Pop(key)) {
            queued_[key].exchange(false, std::memory_order_acq_rel);
            apply(static_cast<std::size_t>(key));
        }
    }
    bool Empty() const noexcept { return ring_.Empty(); }

private:
    static_assert(Keys <= 65536);
    std::array<std::atomic<bool>, Keys> queued_{};
    SpscRing<uint16_t, Keys> ring_;
};
