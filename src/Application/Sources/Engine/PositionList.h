#pragma once
// The control positions of one section. Fixed capacity, so the render thread can store a
// MIDI-driven position while the main thread replaces the list, without allocation and
// without ever reading outside it: the size only changes on the main thread, and a
// position beyond the size is not stored.

#include <array>
#include <atomic>

class PositionList {
public:
    // More than any model has rows (26 at most), leaving room for the extra positions a
    // preset from another release may carry.
    static constexpr int kCapacity = 64;

    PositionList() = default;
    PositionList(const PositionList& other) { *this = other; }
    PositionList& operator=(const PositionList& other);

    int Size() const { return size_.load(std::memory_order_relaxed); }
    float At(int i) const
    {
        return i >= 0 && i < Size() ? values_[static_cast<size_t>(i)].load(std::memory_order_relaxed) : 0.0f;
    }
    // Stores a position; false (nothing stored) beyond the size.
    bool Set(int i, float value);
    // Main thread: n zeros (capped to the capacity).
    void ResetToZeros(int n);
    // Main thread: appends, false when full.
    bool Append(float value);
    void Clear() { size_.store(0, std::memory_order_relaxed); }

private:
    std::array<std::atomic<float>, kCapacity> values_{};
    std::atomic<int> size_{0};
};
