#pragma once
// A fixed ring of packet slots between one producer at a time (one thread, or threads whose
// pushes a lock keeps apart) and the render thread. All slots are allocated at
// construction; a ring of N slots holds N - 1 waiting packets, and a packet that finds it
// full is dropped. Each index has one writer and moves only after its slot has been
// written or read.

#include "Platform/Midi/MidiPacketList.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Vorn {

class MidiPacketQueue {
public:
    static constexpr int kSlotBytes = 256;
    struct Slot {
        uint64_t timeStamp = 0;
        int32_t source = 0;  // the producer's key of the sender
        uint16_t length = 0; // at most kSlotBytes: a longer packet is cut when copied
        std::array<uint8_t, kSlotBytes> data{};
    };

    explicit MidiPacketQueue(int capacity);

    // Producer: queues every packet of the list in order, from that source; false when any
    // was dropped.
    bool Push(const Platform::Midi::MidiPacketList& packets, int32_t source = 0) noexcept;
    // Render thread: hands every waiting slot to visit, oldest first.
    template <class Visit>
    void Drain(Visit&& visit) noexcept
    {
        int read = read_.load(std::memory_order_relaxed);
        while (read != write_.load(std::memory_order_acquire)) {
            visit(static_cast<const Slot&>(slots_[static_cast<std::size_t>(read)]));
            int next = Next(read);
            read_.compare_exchange_strong(read, next, std::memory_order_seq_cst);
            read = next;
        }
    }
    // Render thread: nothing waits.
    bool Empty() const noexcept
    {
        return read_.load(std::memory_order_relaxed) == write_.load(std::memory_order_acquire);
    }
    int Capacity() const { return capacity_; }

private:
    int Next(int index) const noexcept { return index + 1 == capacity_ ? 0 : index + 1; }

    int capacity_;
    std::unique_ptr<Slot[]> slots_;
    std::atomic<int> write_{0};
    std::atomic<int> read_{0};
};

} // namespace Vorn
