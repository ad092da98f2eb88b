/*
 * Keeps samples in a ring indexed by two ever-growing counters, one advanced by the producer and
 * one by the consumer, with marks in a second ring. A block is stored whole or dropped whole;
 * drops gather in a pending gap, which must be queued before later samples or marks.
 */
#include "DAW/TakeFifo.h"

#include <algorithm>

namespace Vorn::DAW {

TakeFifo::TakeFifo() : samples_(std::make_unique<float[]>(kCapacity)) {}

bool TakeFifo::flushPendingGap() noexcept
{
    if (pendingGapLength_ == 0)
        return true;
    if (!marks_.Push(Mark{Mark::Kind::Gap, pendingGapStart_, pendingGapLength_}))
        return false;
    pendingGapLength_ = 0;
    wake_.wake();
    return true;
}

void TakeFifo::pushSamples(const float* samples, int count) noexcept
{
    if (count <= 0)
        return;
    const auto n = static_cast<std::size_t>(count);
    const std::size_t written = written_.load(std::memory_order_relaxed);
    const std::size_t stored = written - read_.load(std::memory_order_acquire);
    // Room is checked first, so the gap stays open while blocks do not fit: two dropped blocks of
    // 512 from position 10000 make one gap of 1024.
    if (kCapacity - stored >= n && flushPendingGap()) {
        for (std::size_t i = 0; i < n; ++i)
            samples_[(written + i) % kCapacity] = samples[i];
        written_.store(written + n, std::memory_order_release);
        // Wakes only on crossing the level: 32000 stored plus 1024 passes 32768.
        if (stored < kWakeLevel && stored + n >= kWakeLevel)
            wake_.wake();
    } else {
        if (pendingGapLength_ == 0)
            pendingGapStart_ = stream_;
        pendingGapLength_ += count;
        overrunBlocks_.fetch_add(1, std::memory_order_relaxed);
    }
    stream_ += count;
    published_.store(stream_, std::memory_order_release);
}

void TakeFifo::pushMark(Mark::Kind kind, std::int64_t stamp) noexcept
{
    // A mark that finds the ring of marks full is lost; 256 marks are far more than the
    // seconds of samples the ring of samples holds can carry.
    if (flushPendingGap())
        marks_.Push(Mark{kind, stamp, 0});
    wake_.wake();
}

std::size_t TakeFifo::getStoredSamples() const noexcept
{
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
}

TakeFifo::Runs TakeFifo::peekSamples(std::size_t count) const noexcept
{
    const std::size_t start = read_.load(std::memory_order_relaxed) % kCapacity;
    Runs runs;
    runs.first = samples_.get() + start;
    // From start 262000, a count of 1000 splits into 144 and 856.
    runs.firstCount = std::min(count, kCapacity - start);
    runs.second = samples_.get();
    runs.secondCount = count - runs.firstCount;
    return runs;
}

void TakeFifo::releaseSamples(std::size_t count) noexcept
{
    // Release order lets the producer reuse slots only after they have been read.
    read_.store(read_.load(std::memory_order_relaxed) + count, std::memory_order_release);
}

} // namespace Vorn::DAW
