#pragma once
// A list of MIDI packets as the platform hands them over: each packet is a time stamp, a
// length and its data bytes, and the next packet starts at the following 4-byte boundary.
// Readers walk it with ForEach and never see the layout.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Platform::Midi {

struct MidiPacket {
    uint64_t timeStamp = 0;
    std::span<const uint8_t> data;
};

class MidiPacketList {
public:
    // A packet longer than 65535 bytes is cut to that length.
    void Add(uint64_t timeStamp, std::span<const uint8_t> data);
    void Clear() { bytes_.clear(); }
    bool Empty() const { return bytes_.empty(); }

    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        std::size_t at = 0;
        while (at + kHeaderSize <= bytes_.size()) {
            MidiPacket packet;
            uint16_t length = 0;
            std::memcpy(&packet.timeStamp, bytes_.data() + at, sizeof packet.timeStamp);
            std::memcpy(&length, bytes_.data() + at + sizeof packet.timeStamp, sizeof length);
            packet.data = std::span<const uint8_t>(bytes_.data() + at + kHeaderSize, length);
            visit(packet);
            at = Aligned(at + kHeaderSize + length);
        }
    }

private:
    static constexpr std::size_t kHeaderSize = sizeof(uint64_t) + sizeof(uint16_t);
    static constexpr std::size_t Aligned(std::size_t at) { return (at + 3) & ~std::size_t{3}; }
    std::vector<uint8_t> bytes_;
};

} // namespace Platform::Midi
