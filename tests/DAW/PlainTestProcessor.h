#pragma once
// The parts of a JUCE processor a graph test has no use for, answered once: no editor, no
// programs, no state, no tail. A test node says only its name, its MIDI and its block.

#include <juce_audio_processors/juce_audio_processors.h>

namespace DawTest {

class PlainTestProcessor : public juce::AudioProcessor {
public:
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

} // namespace DawTest
