#pragma once
// A binding with a recording delegate, and the steps the tests drive it with: packets from
// a MIDI source or the foot controller, a rendered block, an idle tick.

#include "RecordingBindingDelegate.h"

#include <gtest/gtest.h>

struct BindingFixture {
    Vorn::TWMidiBinding binding{200};
    RecordingBindingDelegate delegate;

    BindingFixture() { binding.SetDelegate(&delegate); }

    void Midi(std::initializer_list<std::vector<uint8_t>> packets) { binding.InputMIDI(Packets(packets), nullptr); }
    void Board(std::initializer_list<std::vector<uint8_t>> packets)
    {
        binding.handleMIDIPacketFromStompdeck(Packets(packets));
    }
    void Render() { binding.DspThreadProcess(); }
    void Tick() { binding.GuiThreadProcess(); }
    void Step()
    {
        Render();
        Tick();
    }
    // Learns a controller for a control and forgets the calls it made.
    void LearnMidi(int section, int parameter, uint8_t channel, uint8_t control)
    {
        binding.LearnModeOn({section, parameter, 0, 0, 0});
        Midi({{static_cast<uint8_t>(0xB0 | channel), control, 0}});
        Step();
        delegate.Take();
    }
    void LearnBoard(int section, int parameter, uint8_t control)
    {
        binding.LearnModeOn({section, parameter, 0, 0, 0});
        Board({{0xB0, control, 0}});
        Step();
        delegate.Take();
    }
};
