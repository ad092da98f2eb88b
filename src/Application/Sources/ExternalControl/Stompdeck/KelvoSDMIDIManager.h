#pragma once
// Builds the MIDI messages the foot controller sends, each as a packet list of one packet
// stamped 0 (now), and hands it to the sink the application installs (the binding's
// foot-controller queue). Channel 0 to 15 goes into the status byte; data bytes keep their
// low seven bits, so a message can never read as another status.

#include "Platform/Midi/MidiPacketList.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class KelvoSDMIDIManager {
public:
    using Sink = std::function<void(const Platform::Midi::MidiPacketList&)>;

    void setSink(Sink sink) { sink_ = std::move(sink); }
    void sendControlChange(int controller, int value, int channel);
    void sendProgramChange(int program, int channel);
    void outputMIDIData(const std::uint8_t* data, std::size_t size);
    void outputMIDIPacketList(const Platform::Midi::MidiPacketList& packets);

private:
    Sink sink_;
};
