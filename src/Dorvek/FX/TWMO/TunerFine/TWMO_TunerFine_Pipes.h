#pragma once
// The fine tuner's two lock-free channels to the interface: a stream of deviation values
// for the needle or strobe, and whole oscilloscope windows. Each is a ring with one
// producer (the audio thread, Feed) and one consumer (the interface thread, Read). The
// producer moves only the write index, the consumer only the read index, both by
// compare-and-swap with a full barrier, so a slot's contents are visible before its index.
//
// A ring of N slots holds at most N - 1 unread elements; a full ring drops the newest
// value. The slot just before the read index is never written, so the element the last
// Read handed out stays valid until the next Read.

#include "Platform/Sync/OSSpinLock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

template <class Element, int32_t Slots>
class OutputPipe {
public:
    using Data = Element;
    static constexpr int32_t kSlots = Slots;

    OutputPipe() : slots_(std::make_unique<Data[]>(Slots)) {}
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    // Points out at the next unread element and returns true; an empty pipe returns false
    // and leaves out as it was, so a caller can keep showing what it last read.
    bool Read(Data*& out) noexcept
    {
        const int32_t read = read_.load(std::memory_order_acquire);
        if (read == write_.load(std::memory_order_acquire))
            return false;
        out = &slots_[static_cast<std::size_t>(read)];
        Platform::OSAtomicCompareAndSwap32Barrier(read, Next(read), &read_);
        return true;
    }

protected:
    // The slot to fill, or null when the ring is full.
    Data* SlotToWrite() noexcept
    {
        const int32_t write = write_.load(std::memory_order_acquire);
        return Next(write) == read_.load(std::memory_order_acquire) ? nullptr
                                                                    : &slots_[static_cast<std::size_t>(write)];
    }

    // Makes the slot returned by SlotToWrite visible to the consumer.
    void Publish() noexcept
    {
        const int32_t write = write_.load(std::memory_order_acquire);
        Platform::OSAtomicCompareAndSwap32Barrier(write, Next(write), &write_);
    }

private:
    static constexpr int32_t Next(int32_t index) noexcept { return index + 1 == Slots ? 0 : index + 1; }

    std::unique_ptr<Data[]> slots_;
    std::atomic<int32_t> write_{0};
    std::atomic<int32_t> read_{0};
};

constexpr int32_t kCentsPipeSlots = 250;
constexpr int32_t kOscPipeSlots = 2;
constexpr unsigned kMaxOscPoints = 5000;

// Deviation values, in hundreds of cents (-1.1 = no note).
class OutputCentsPipe : public OutputPipe<float, kCentsPipeSlots> {
public:
    void Feed(float value) noexcept;
};

struct OscWindow {
    float samples[kMaxOscPoints];
    unsigned count; // valid samples at the start; the rest are 0
};

// Oscilloscope windows of up to kMaxOscPoints points.
class OutputAudioPipe : public OutputPipe<OscWindow, kOscPipeSlots> {
public:
    // Copies the points (at most kMaxOscPoints of them) and zero-fills the rest.
    void Feed(const float* points, unsigned count) noexcept;
};

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine
