/*
 * Copies incoming packets into free slots of the ring and moves the write index on after each
 * copy, which is what makes the slot visible to Drain.
 */
#include "Application/Sources/ExternalControl/MIDI/MidiPacketQueue.h"

#include <algorithm>

namespace Vorn {

// One slot stays empty, so two is the least that can hold a packet.
MidiPacketQueue::MidiPacketQueue(int capacity)
    : capacity_(std::max(capacity, 2)), slots_(std::make_unique<Slot[]>(static_cast<std::size_t>(capacity_)))
{
}

bool MidiPacketQueue::Push(const Platform::Midi::MidiPacketList& packets, int32_t source) noexcept
{
    bool all = true;
    packets.ForEach([&](const Platform::Midi::MidiPacket& packet) {
        int write = write_.load(std::memory_order_relaxed);
        const int next = Next(write);
        // With 4 slots, write at 3 and read at 0, next is 0 and the packet is dropped; the return
        // leaves only the lambda, so later packets are still tried.
        if (next == read_.load(std::memory_order_acquire)) {
            all = false;
            return;
        }
        Slot& slot = slots_[static_cast<std::size_t>(write)];
        slot.timeStamp = packet.timeStamp;
        slot.source = source;
        slot.length = static_cast<uint16_t>(std::min<std::size_t>(packet.data.size(), kSlotBytes));
        std::copy_n(packet.data.begin(), slot.length, slot.data.begin());
        write_.compare_exchange_strong(write, next, std::memory_order_seq_cst);
    });
    return all;
}

} // namespace Vorn
