#include "DAW/Nodes/DawNode.h"

#include <cmath>

namespace Vorn::DAW::Nodes {
namespace {

// The rate meters and clip holds assume before the node is prepared.
constexpr double kDefaultSampleRate = 44100.0;

} // namespace

DawNode::DawNode(unsigned int uid, const Project::Item& item) : uid_(uid), item_(item) {}

DawNode::~DawNode() = default;

const juce::String DawNode::getInputChannelName(int channelIndex) const
{
    return getName() + juce::String(channelIndex + 1);
}

const juce::String DawNode::getOutputChannelName(int channelIndex) const
{
    return getName() + juce::String(channelIndex + 1);
}

void DawNode::fillInPluginDescription(juce::PluginDescription& description) const
{
    description.name = getName();
    description.pluginFormatName = "Internal";
    description.category = "Internal devices";
    description.manufacturerName = "Tarnwick";
    description.version = "1.0";
    description.uniqueId = static_cast<int>(uid_);
    description.deprecatedUid = static_cast<int>(uid_);
    description.isInstrument = false;
    description.numInputChannels = getTotalNumInputChannels();
    description.numOutputChannels = getTotalNumOutputChannels();
}

float DawNode::getMeterValue(int channel) const
{
    return channel == 0 || channel == 1 ? meters_[channel].load(std::memory_order_relaxed) : 0.0f;
}

void DawNode::calculateMeterValue(int channel, float value)
{
    if (channel == 0 || channel == 1)
        meters_[channel].store(value, std::memory_order_relaxed);
}

void DawNode::calculatePeak(const juce::AudioBuffer<float>& buffer, float gain)
{
    if (buffer.getNumChannels() < 2)
        return;
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : kDefaultSampleRate;
    const auto decay = static_cast<float>(std::pow(0.1, 1024.0 / (1.5 * rate)));
    float meter = meters_[0].load(std::memory_order_relaxed) * decay;

    const float* left = buffer.getReadPointer(0);
    const float* right = buffer.getReadPointer(1);
    const int n = buffer.getNumSamples();
    for (int i = 0; i < n; i += 4) {
        const float v = gain * (std::abs(left[i]) + std::abs(right[i]));
        if (std::abs(v) > std::abs(meter))
            meter = v;
    }
    meters_[0].store(meter, std::memory_order_relaxed);

    for (int i = 0; i < n; ++i) {
        if ((std::abs(left[i]) + std::abs(right[i])) * 0.5f >= 1.0f)
            clipCounter_ = clipHold_;
        else if (clipCounter_ > 0)
            --clipCounter_;
    }
}

void DawNode::updateClipCounter()
{
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : kDefaultSampleRate;
    clipHold_ = static_cast<int>(rate * 2.0);
}

void DawNode::invertPhase(juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2)
        return;
    const float* source = buffer.getReadPointer(0);
    float* destination = buffer.getWritePointer(1);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        destination[i] = -source[i];
}

void DawNode::initBounceBuffer(int channels, int samples)
{
    bounceBuffer_ = std::make_unique<juce::AudioBuffer<float>>(channels, samples);
    bounceBuffer_->clear();
}

void DawNode::writeBounceSamples(const juce::AudioBuffer<float>& buffer)
{
    if (bounceBuffer_ == nullptr || bounceBuffer_->getNumSamples() != buffer.getNumSamples())
        return;
    const int channels = std::min(bounceBuffer_->getNumChannels(), buffer.getNumChannels());
    for (int c = 0; c < channels; ++c)
        bounceBuffer_->copyFrom(c, 0, buffer, c, 0, buffer.getNumSamples());
}

} // namespace Vorn::DAW::Nodes
