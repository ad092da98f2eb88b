#pragma once
// The render thread's side of take recording: the armed track's samples and the take's
// start and stop marks, handed to the recorder thread without a lock, an allocation or a
// file access. One producer (the thread that renders the graph) and one consumer (the
// recorder thread).
//
// Every sample pushed has a place in one endless stream; marks name the stream position
// at which they take effect. When the recorder falls behind and the ring is full, blocks
// are not stored but still counted in the stream, and a gap mark tells the recorder to
// write silence for them, so everything after a gap keeps its place in the take.
//
// The consumer sleeps until there is work: the producer wakes it for every mark and when
// the stored samples reach an eighth of the ring, so an idle studio costs the recorder
// nothing and a playing one wakes it a little more than once a second.

#include "Platform/Sync/ThreadWake.h"
#include "Platform/Sync/SpscRing.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vorn::DAW {

class TakeFifo {
public:
    // About six seconds at 44,100 Hz.
    static constexpr std::size_t kCapacity = std::size_t{1} << 18;
    // Stored samples that wake the consumer: what is left of the ring gives a disk over
    // five seconds to catch up.
    static constexpr std::size_t kWakeLevel = kCapacity / 8;

    struct Mark {
        enum class Kind { Start, Stop, Gap };
        Kind kind = Kind::Stop;
        std::int64_t stamp = 0;  // stream position where it takes effect
        std::int64_t length = 0; // gap only: samples not stored from the stamp on
    };

    TakeFifo();

    // Producer.
    void pushSamples(const float* samples, int count) noexcept;
    void pushMark(Mark::Kind kind, std::int64_t stamp) noexcept;
    // Blocks the recorder could not take, counted once per block.
    std::uint64_t getOverrunBlocks() const noexcept { return overrunBlocks_.load(std::memory_order_relaxed); }

    // Any thread: the stream position after the last sample pushed.
    std::int64_t getStreamPosition() const noexcept { return published_.load(std::memory_order_acquire); }

    // Consumer. Take the count of stored samples before popping marks: every sample before
    // a mark is stored before the mark is pushed.
    std::size_t getStoredSamples() const noexcept;
    bool popMark(Mark& mark) noexcept { return marks_.Pop(mark); }
    // The next stored samples, in at most two runs (the ring wraps); then release them.
    struct Runs {
        const float* first = nullptr;
        std::size_t firstCount = 0;
        const float* second = nullptr;
        std::size_t secondCount = 0;
    };
    Runs peekSamples(std::size_t count) const noexcept;
    void releaseSamples(std::size_t count) noexcept;
    // Sleeps until the producer or wakeConsumer wakes it (a negative timeout: for ever).
    bool waitForWork(int timeoutMilliseconds = -1) const noexcept { return wake_.wait(timeoutMilliseconds); }

    // Any thread: work for the consumer that is not in the FIFO.
    void wakeConsumer() const noexcept { wake_.wake(); }

private:
    bool flushPendingGap() noexcept;

    std::unique_ptr<float[]> samples_;
    Platform::ThreadWake wake_;
    SpscRing<Mark, 256> marks_;
    alignas(64) std::atomic<std::size_t> written_{0};
    alignas(64) std::atomic<std::size_t> read_{0};
    alignas(64) std::atomic<std::int64_t> published_{0};
    std::atomic<std::uint64_t> overrunBlocks_{0};
    // Producer only.
    std::int64_t stream_ = 0;
    std::int64_t pendingGapStart_ = 0;
    std::int64_t pendingGapLength_ = 0;
};

} // namespace Vorn::DAW
