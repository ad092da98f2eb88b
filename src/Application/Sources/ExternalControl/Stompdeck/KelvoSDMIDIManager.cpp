/*
 * Encodes control changes and program changes as raw MIDI bytes, wraps them in a packet list and
 * passes that to the installed sink.
 */
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDMIDIManager.h"

namespace {

// Kind 0xB0 on channel 3 gives 0xB3; a channel of 16 wraps to 0 instead of spilling into the kind
// bits.
std::uint8_t Status(std::uint8_t kind, int channel) { return static_cast<std::uint8_t>(kind | (channel & 0x0F)); }
std::uint8_t Data(int value) { return static_cast<std::uint8_t>(value & 0x7F); }

} // namespace

void KelvoSDMIDIManager::sendControlChange(int controller, int value, int channel)
{
    const std::uint8_t bytes[3] = {Status(0xB0, channel), Data(controller), Data(value)};
    outputMIDIData(bytes, sizeof bytes);
}

void KelvoSDMIDIManager::sendProgramChange(int program, int channel)
{
    const std::uint8_t bytes[2] = {Status(0xC0, channel), Data(program)};
    outputMIDIData(bytes, sizeof bytes);
}

void KelvoSDMIDIManager::outputMIDIData(const std::uint8_t* data, std::size_t size)
{
    Platform::Midi::MidiPacketList packets;
    packets.Add(0, std::span<const std::uint8_t>(data, size));
    outputMIDIPacketList(packets);
}

void KelvoSDMIDIManager::outputMIDIPacketList(const Platform::Midi::MidiPacketList& packets)
{
    // Without a sink the message is dropped, because calling an empty std::function throws.
    if (sink_)
        sink_(packets);
}
