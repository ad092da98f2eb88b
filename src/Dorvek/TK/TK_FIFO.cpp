/*
 * Moves blocks through a circular float buffer, each in up to two copies around the wrap, and
 * keeps a count of the samples waiting.
 */
#include "Dorvek/TK/TK_FIFO.h"

#include <algorithm>
#include <cstring>

namespace Vorn::Dorvek::TK {

void FIFO::Initialize(unsigned capacity)
{
    storage_.resize(capacity);
    Reset();
}

void FIFO::Reset() noexcept { write_ = read_ = ready_ = 0; }

void FIFO::Deinitialize() noexcept
{
    storage_.clear();
    Reset();
}

void FIFO::Write(const float* in, int n) noexcept
{
    const int capacity = Capacity();
    // Without storage n becomes 0 and the call returns, so the modulo below never divides by zero.
    n = std::clamp(n, 0, capacity);
    if (n == 0)
        return;
    // With capacity 8, write_ 6 and n 5, two samples go at the end and three at the start, and
    // write_ becomes 3.
    const int first = std::min(n, capacity - write_);
    std::memcpy(storage_.data() + write_, in, sizeof(float) * static_cast<unsigned>(first));
    std::memcpy(storage_.data(), in + first, sizeof(float) * static_cast<unsigned>(n - first));
    write_ = (write_ + n) % capacity;
    ready_ += n;
}

void FIFO::Read(float* out, int n) noexcept
{
    const int capacity = Capacity();
    n = std::clamp(n, 0, capacity);
    if (n == 0)
        return;
    const int first = std::min(n, capacity - read_);
    std::memcpy(out, storage_.data() + read_, sizeof(float) * static_cast<unsigned>(first));
    std::memcpy(out + first, storage_.data(), sizeof(float) * static_cast<unsigned>(n - first));
    read_ = (read_ + n) % capacity;
    ready_ -= n;
}

} // namespace Vorn::Dorvek::TK
