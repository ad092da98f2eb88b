/*
 * Gives the graph's external audio and MIDI ends a place among the studio's nodes. InternalIoNode
 * owns the JUCE processor and answers name, tail length, MIDI and release queries straight from
 * it, while the four final classes differ only in the IoType they pass to its constructor.
 */
#pragma once
// The graph's own inputs and outputs as studio nodes (channel types 1 to 4): each wraps
// one of JUCE's graph I/O processors and takes its channel count from the graph it is
// given.

#include "DAW/Nodes/DawNode.h"

namespace Vorn::DAW::Nodes {

class InternalIoNode : public DawNode {
public:
    using IoType = juce::AudioProcessorGraph::AudioGraphIOProcessor::IODeviceType;

    InternalIoNode(unsigned int uid, const Project::Item& item, IoType type);

    const juce::String getName() const override { return io_.getName(); }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override { io_.releaseResources(); }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept override;
    double getTailLengthSeconds() const override { return io_.getTailLengthSeconds(); }
    // JUCE answers from inside the graph: the MIDI output node accepts MIDI and the MIDI input
    // node produces it, so both flags are false for the two audio types.
    bool acceptsMidi() const override { return io_.acceptsMidi(); }
    bool producesMidi() const override { return io_.producesMidi(); }
    void fillInPluginDescription(juce::PluginDescription& description) const override;

    void setGraph(juce::AudioProcessorGraph* graph) override;
    IoType getIoType() const { return io_.getType(); }

private:
    void configure(double sampleRate, int samplesPerBlock);

    // Held by value, so it lives exactly as long as this node, and its type is fixed at
    // construction.
    juce::AudioProcessorGraph::AudioGraphIOProcessor io_;
    int channels_ = 0;
};

// Seen from inside the graph an input is a source, so this node feeds others.
class InternalAudioIn final : public InternalIoNode {
public:
    InternalAudioIn(unsigned int uid, const Project::Item& item) : InternalIoNode(uid, item, IoType::audioInputNode) {}
};

class InternalAudioOut final : public InternalIoNode {
public:
    InternalAudioOut(unsigned int uid, const Project::Item& item) : InternalIoNode(uid, item, IoType::audioOutputNode)
    {
    }
};

class InternalMidiIn final : public InternalIoNode {
public:
    InternalMidiIn(unsigned int uid, const Project::Item& item) : InternalIoNode(uid, item, IoType::midiInputNode) {}
};

class InternalMidiOut final : public InternalIoNode {
public:
    InternalMidiOut(unsigned int uid, const Project::Item& item) : InternalIoNode(uid, item, IoType::midiOutputNode) {}
};

} // namespace Vorn::DAW::Nodes
