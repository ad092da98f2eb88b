/*
 * Meters the signal at the studio's fixed points without altering it. The channel count is read
 * from the item once, at construction, so a later edit of numChannels does not reach an existing
 * node. A block is either metered from its buffer in processBlock or, when the inputs are silent,
 * accounted for in skipsSilentBlock, which must leave the same traces.
 */
#include "DAW/Nodes/PassThroughNodes.h"

#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>

namespace Vorn::DAW::Nodes {
namespace {

// A channel count the graph can hold; the item's text may say anything.
int channelCountOf(const Project::Item& item)
{
    // For example 0 or -3 becomes 1, and 500 becomes 64.
    return std::clamp(Utilities::readInt(item.getNode()[ProjectIds::numChannels], 1), 1, 64);
}

} // namespace

PassThroughNode::PassThroughNode(unsigned int uid, const Project::Item& item)
    : DawNode(uid, item), channels_(channelCountOf(item))
{
    // Configured at once, so that connections can be made before the graph is prepared.
    setPlayConfigDetails(channels_, channels_, 44100.0, 512);
}

void PassThroughNode::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    setPlayConfigDetails(channels_, channels_, sampleRate, samplesPerBlock);
}

void PassThroughNode::meterChannels(const juce::AudioBuffer<float>& buffer)
{
    // Finding peaks scans every sample, so it is left out when the meters are not watched.
    if (!metersWatched(buffer.getNumSamples()))
        return;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        calculateMeterValue(c, buffer.getMagnitude(c, 0, buffer.getNumSamples()));
}

void PassThroughNode::meterSilence(int numSamples)
{
    if (!metersWatched(numSamples))
        return;
    // A mono node resets one meter, a node with six channels two.
    for (int c = 0; c < std::min(channels_, 2); ++c)
        calculateMeterValue(c, 0.0f);
}

DawNode::Skip AudioInput::skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept
{
    if (!inputsSilent())
        return Skip::run;
    meterSilence(numSamples);
    return Skip::skip;
}

DawNode::Skip AudioOutput::skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept
{
    if (!inputsSilent())
        return Skip::run;
    meterSilence(numSamples);
    // The bouncer's copy needs the silent block as well, or it would miss that stretch of time.
    writeBounceSilence(numSamples, getChannelCount());
    return Skip::skip;
}

void AudioOutput::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    PassThroughNode::prepareToPlay(sampleRate, samplesPerBlock);
    initBounceBuffer(getChannelCount(), samplesPerBlock);
}

void AudioOutput::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept
{
    meterChannels(buffer);
    writeBounceSamples(buffer);
}

} // namespace Vorn::DAW::Nodes
