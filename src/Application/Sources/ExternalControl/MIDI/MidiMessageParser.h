#pragma once
// Splits the bytes of one packet into channel messages. System bytes (0xF0 and above) and
// the data of a SysEx are skipped; the SysEx state carries over from packet to packet
// through the caller's flag (one per source). As MIDI 1.0 has it, a SysEx ends at its 0xF7
// or at any other status byte but the real-time ones (0xF8 and above), which may come in
// its middle: a channel message after a SysEx that never ended is heard. Data bytes without a status byte in the
// same packet are skipped (no running status); a message cut short by the packet's end or
// by the next status byte gets 0 for its missing data bytes.

#include <cstdint>
#include <span>

namespace Vorn {

struct MidiChannelMessage {
    uint8_t status = 0; // upper half only: 0x80 to 0xE0
    uint8_t channel = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};

template <class Handle>
void ParseMidiBytes(std::span<const uint8_t> bytes, bool& inSysEx, Handle&& handle) noexcept
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const uint8_t byte = bytes[at++];
        if (inSysEx) {
            if (byte < 0x80 || byte >= 0xF8)
                continue;
            inSysEx = false;
        }
        if (byte >= 0xF0) {
            inSysEx = byte == 0xF0;
            continue;
        }
        if (byte < 0x80)
            continue;
        MidiChannelMessage message{static_cast<uint8_t>(byte & 0xF0), static_cast<uint8_t>(byte & 0x0F), 0, 0};
        if (at < bytes.size() && bytes[at] < 0x80) {
            message.data1 = bytes[at++];
            if (at < bytes.size() && bytes[at] < 0x80)
                message.data2 = bytes[at++];
        }
        handle(message);
    }
}

} // namespace Vorn
