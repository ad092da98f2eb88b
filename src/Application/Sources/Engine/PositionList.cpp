/*
 * Copies, fills and extends a fixed array of atomic floats with relaxed operations, so each float
 * is read whole, but a reader may meet old and new positions mixed during a replacement.
 */
#include "Application/Sources/Engine/PositionList.h"

#include <algorithm>

PositionList& PositionList::operator=(const PositionList& other)
{
    if (this == &other)
        return *this;
    const int n = other.Size();
    for (int i = 0; i < n; ++i)
        values_[static_cast<size_t>(i)].store(other.At(i), std::memory_order_relaxed);
    size_.store(n, std::memory_order_relaxed);
    return *this;
}

bool PositionList::Set(int i, float value)
{
    if (i < 0 || i >= Size())
        return false;
    values_[static_cast<size_t>(i)].store(value, std::memory_order_relaxed);
    return true;
}

void PositionList::ResetToZeros(int n)
{
    // A negative n gives an empty list, and 100 gives 64 zeros.
    n = std::clamp(n, 0, kCapacity);
    for (int i = 0; i < n; ++i)
        values_[static_cast<size_t>(i)].store(0.0f, std::memory_order_relaxed);
    size_.store(n, std::memory_order_relaxed);
}

bool PositionList::Append(float value)
{
    const int n = Size();
    if (n >= kCapacity)
        return false;
    // The value is stored before the size grows to include its slot; at size 63 this fills the
    // last one.
    values_[static_cast<size_t>(n)].store(value, std::memory_order_relaxed);
    size_.store(n + 1, std::memory_order_relaxed);
    return true;
}
