/*
 * Wraps JUCE's graph input and output processor in a studio node. setGraph must come first: it
 * takes the channel count from the graph, gives the wrapped processor its parent and configures
 * both.
 */
#include "DAW/Nodes/InternalIoNodes.h"

namespace Vorn::DAW::Nodes {

InternalIoNode::InternalIoNode(unsigned int uid, const Project::Item& item, IoType type) : DawNode(uid, item), io_(type)
{
}

void InternalIoNode::setGraph(juce::AudioProcessorGraph* graph)
{
    // Null is ignored, so a graph set earlier stays in use.
    if (graph == nullptr)
        return;
    channels_ = io_.getType() == IoType::audioOutputNode ? graph->getTotalNumOutputChannels()
                                                         : graph->getTotalNumInputChannels();
    io_.setParentGraph(graph);
    configure(graph->getSampleRate(), graph->getBlockSize());
}

void InternalIoNode::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    // The wrapped processor works through its parent graph, so it is left alone until it has one.
    if (io_.getParentGraph() != nullptr)
        io_.prepareToPlay(sampleRate, samplesPerBlock);
    configure(sampleRate, samplesPerBlock);
}

void InternalIoNode::configure(double sampleRate, int samplesPerBlock)
{
    // The graph's input feeds the studio (and so do both MIDI kinds, which carry no audio
    // of their own); the graph's output takes it back.
    if (io_.getType() == IoType::audioOutputNode)
        setPlayConfigDetails(channels_, 0, sampleRate, samplesPerBlock);
    else
        setPlayConfigDetails(0, channels_, sampleRate, samplesPerBlock);
    // Mirrors this node's layout, so both agree: for a stereo graph output, 2 inputs and 0
    // outputs.
    io_.setPlayConfigDetails(getTotalNumInputChannels(), getTotalNumOutputChannels(), sampleRate, samplesPerBlock);
}

void InternalIoNode::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept
{
    // Without a graph the block passes through unchanged.
    if (io_.getParentGraph() != nullptr)
        io_.processBlock(buffer, midi);
}

void InternalIoNode::fillInPluginDescription(juce::PluginDescription& description) const
{
    io_.fillInPluginDescription(description);
}

} // namespace Vorn::DAW::Nodes
