/*
 * Appends packets to one byte buffer in the layout that ForEach reads back.
 */
#include "Platform/Midi/MidiPacketList.h"

#include <algorithm>
#include <limits>

namespace Platform::Midi {

void MidiPacketList::Add(uint64_t timeStamp, std::span<const uint8_t> data)
{
    const auto length = static_cast<uint16_t>(std::min<std::size_t>(data.size(), std::numeric_limits<uint16_t>::max()));
    // A three-byte packet at 0 ends at 13, so the next starts at 16; the padding is zeros.
    const std::size_t at = Aligned(bytes_.size());
    bytes_.resize(at + kHeaderSize + length);
    std::memcpy(bytes_.data() + at, &timeStamp, sizeof timeStamp);
    std::memcpy(bytes_.data() + at + sizeof timeStamp, &length, sizeof length);
    std::copy_n(data.begin(), length, bytes_.begin() + static_cast<std::ptrdiff_t>(at + kHeaderSize));
}

} // namespace Platform::Midi
