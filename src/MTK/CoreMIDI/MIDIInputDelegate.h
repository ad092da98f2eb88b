#pragma once
// Receives every packet list the MIDI engine hears, on the MIDI input thread.

#include "Platform/Midi/MidiPacketList.h"

class MIDISource;

class MIDIInputDelegate {
public:
    virtual ~MIDIInputDelegate() = default;
    // source is null for packets sent to the engine's own destination.
    virtual void InputMIDI(const Platform::Midi::MidiPacketList& packets, MIDISource* source) = 0;
};
