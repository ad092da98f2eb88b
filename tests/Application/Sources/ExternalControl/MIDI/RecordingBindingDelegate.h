/*
 * Lets a test compare a whole run of callbacks with one vector of strings, order included, and
 * builds the packet lists that provoke them. Lines pile up until Take hands them over, so each
 * comparison covers just the calls since the previous one.
 */
#pragma once
// A binding delegate that writes every call down as one line of text, in call order.

#include "Application/Sources/ExternalControl/MIDI/TWMidiBinding.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class RecordingBindingDelegate : public Vorn::TWMidiBindingDelegate {
public:
    std::vector<std::string> calls;

    void OnMidiDspParameterUpdate(int section, int parameter, float position) override
    {
        // Turns the position back into a controller value. Adding 0.5 rounds to the nearest
        // number, where a plain cast could turn 64 / 127 into 63 through float error.
        calls.push_back("dsp " + std::to_string(section) + " " + std::to_string(parameter) + " " +
                        std::to_string(static_cast<int>(position * 127.0f + 0.5f)));
        lastPosition = position;
    }
    void OnMidiGuiLearnSuccess() override { calls.push_back("learned"); }
    void OnMidiGuiParameterChanged(int section, int parameter) override
    {
        calls.push_back("changed " + std::to_string(section) + " " + std::to_string(parameter));
    }
    void OnMidiGuiParameterAutomatedChanged(int section, int parameter) override
    {
        calls.push_back("automated " + std::to_string(section) + " " + std::to_string(parameter));
    }
    void OnMidiProgramChange(int program) override { calls.push_back("program " + std::to_string(program)); }
    void OnMidiSettingParameterUpdate(int setting, float value) override
    {
        calls.push_back("setting " + std::to_string(setting) + " " +
                        std::to_string(static_cast<int>(value * 127.0f + 0.5f)));
    }
    // Swaps the lines out, which leaves the record empty for the next phase of a test.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    // Outside the range 0 to 1, so it shows that no parameter update has come yet.
    float lastPosition = -1.0f;
};

// Each inner list becomes a packet of its own, which is how tests split a SysEx. It is inline
// because several test sources include this header.
inline Platform::Midi::MidiPacketList Packets(std::initializer_list<std::vector<uint8_t>> packets)
{
    Platform::Midi::MidiPacketList list;
    for (const auto& bytes : packets)
        list.Add(0, bytes);
    return list;
}
