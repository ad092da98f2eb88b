#pragma once
// The built-in points the studio's signal passes through unchanged (channel types 5 to 7):
// the input meter, the output meter that also keeps each block for the bouncer, and the
// MIDI input. Each has as many inputs and outputs as its item's numChannels (1 when absent).

#include "DAW/Nodes/DawNode.h"

namespace Vorn::DAW::Nodes {

class PassThroughNode : public DawNode {
public:
    PassThroughNode(unsigned int uid, const Project::Item& item);

    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}

protected:
    int getChannelCount() const { return channels_; }
    // Each of the first two channels' peak magnitude over the block into its meter.
    void meterChannels(const juce::AudioBuffer<float>& buffer);
    // What meterChannels makes of a silent block of that length, without reading it.
    void meterSilence(int numSamples);

private:
    const int channels_;
};

class AudioInput final : public PassThroughNode {
public:
    using PassThroughNode::PassThroughNode;
    const juce::String getName() const override { return "AudioInput"; }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept override { meterChannels(buffer); }
    // Silence passes through unchanged: only the meters are told.
    Skip skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept override;
};

class AudioOutput final : public PassThroughNode {
public:
    using PassThroughNode::PassThroughNode;

    const juce::String getName() const override { return "AudioOutput"; }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept override;
    // Silence passes through unchanged: the meters and the bouncer's copy are told.
    Skip skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept override;
};

class MidiInput final : public PassThroughNode {
public:
    using PassThroughNode::PassThroughNode;
    const juce::String getName() const override { return "MidiInput"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) noexcept override {}
    // With no MIDI and silence at its inputs it passes on nothing.
    Skip skipsSilentBlock(int, const InputSilence& inputsSilent) noexcept override
    {
        return inputsSilent() ? Skip::skip : Skip::run;
    }
};

} // namespace Vorn::DAW::Nodes
