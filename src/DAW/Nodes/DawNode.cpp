/*
 * Implements what the studio's node kinds share: level meters, the clip indication, phase
 * inversion and the bounce copy. Reading a meter or the clip state refills a countdown that
 * metersWatched spends block by block, so metering lasts only while someone looks. The clip
 * indication needs updateClipCounter first, since the hold length starts at zero, and bounce
 * writes do nothing until initBounceBuffer has made the buffer.
 */
#include "DAW/Nodes/DawNode.h"

#include <algorithm>
#include <cmath>

namespace Vorn::DAW::Nodes {
namespace {

// The rate meters and clip holds assume before the node is prepared.
constexpr double kDefaultSampleRate = 44100.0;

std::atomic<std::uint32_t> gStudioChanges{0};

} // namespace

DawNode::DawNode(unsigned int uid, const Project::Item& item) : uid_(uid), item_(item) {}

DawNode::~DawNode() = default;

// The release here pairs with the acquire in studioChanges: a thread that sees the new count also
// sees the change stored before it.
void DawNode::noteStudioChange() noexcept { gStudioChanges.fetch_add(1, std::memory_order_release); }

std::uint32_t DawNode::studioChanges() noexcept { return gStudioChanges.load(std::memory_order_acquire); }

const juce::String DawNode::getInputChannelName(int channelIndex) const
{
    // Names count from one, so channel 0 gets the node's name followed by 1.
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
    watchMeters();
    return channel == 0 || channel == 1 ? meters_[channel].load(std::memory_order_relaxed) : 0.0f;
}

bool DawNode::isClipped() const
{
    watchMeters();
    return clipCounter_ > 0;
}

void DawNode::watchMeters() const
{
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : kDefaultSampleRate;
    // One second of samples, for example 48000 at 48 kHz.
    meterWatch_.store(static_cast<int>(rate), std::memory_order_relaxed);
}

bool DawNode::metersWatched(int numSamples)
{
    if (meterWatch_.load(std::memory_order_relaxed) <= 0)
        return false;
    // fetch_sub returns the count before the subtraction: with 512 left, a block of 512 puts the
    // meters to rest, while 513 left still counts as watched. Subtracting atomically also keeps a
    // refill made by a reader at the same moment.
    if (meterWatch_.fetch_sub(numSamples, std::memory_order_relaxed) > numSamples)
        return true;
    meters_[0].store(0.0f, std::memory_order_relaxed);
    meters_[1].store(0.0f, std::memory_order_relaxed);
    clipCounter_ = 0;
    return false;
}

void DawNode::calculateMeterValue(int channel, float value)
{
    if (channel == 0 || channel == 1)
        meters_[channel].store(value, std::memory_order_relaxed);
}

float DawNode::meterDecay()
{
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : kDefaultSampleRate;
    // The power is worked out again only when the rate changes, not on each block.
    if (rate != decayRate_) {
        decayRate_ = rate;
        // Falls to a tenth over 1.5 seconds of 1024-sample calls; at 48 kHz the factor is about
        // 0.968.
        decay_ = static_cast<float>(std::pow(0.1, 1024.0 / (1.5 * rate)));
    }
    return decay_;
}

void DawNode::holdClip(int lastClippedSample, int numSamples)
{
    // Each sample at full scale restarts the hold and each one after it counts it down, so
    // only the last clipping sample of the block matters.
    const int countedDown = lastClippedSample < 0 ? numSamples : numSamples - 1 - lastClippedSample;
    // With a hold of 96000 and a block of 512 whose last clip is at sample 500, 11 samples are
    // counted down and 95989 remain; a following block without clips leaves 95477.
    const int from = lastClippedSample < 0 ? clipCounter_ : clipHold_;
    clipCounter_ = std::max(0, from - countedDown);
}

void DawNode::calculatePeak(const juce::AudioBuffer<float>& buffer, float gain)
{
    if (buffer.getNumChannels() < 2)
        return;
    float meter = meters_[0].load(std::memory_order_relaxed) * meterDecay();

    const float* left = buffer.getReadPointer(0);
    const float* right = buffer.getReadPointer(1);
    const int n = buffer.getNumSamples();
    // The level looks at every fourth sample only; the clip search below tests samples one by one.
    for (int i = 0; i < n; i += 4) {
        const float v = gain * (std::abs(left[i]) + std::abs(right[i]));
        if (std::abs(v) > std::abs(meter))
            meter = v;
    }
    meters_[0].store(meter, std::memory_order_relaxed);

    // Searches backwards and ends at -1 when nothing clips. The test is on the mean of both
    // magnitudes without the gain, so 1.5 and 0.5 clip together.
    int lastClipped = n - 1;
    while (lastClipped >= 0 && !((std::abs(left[lastClipped]) + std::abs(right[lastClipped])) * 0.5f >= 1.0f))
        --lastClipped;
    holdClip(lastClipped, n);
}

void DawNode::calculatePeakOfSilence(int numSamples)
{
    // Zeros never exceed the decayed level, so the decay is all that remains of the peak search.
    meters_[0].store(meters_[0].load(std::memory_order_relaxed) * meterDecay(), std::memory_order_relaxed);
    holdClip(-1, numSamples);
}

void DawNode::updateClipCounter()
{
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : kDefaultSampleRate;
    // Depends on the sample rate, so it has to be called again when the rate changes.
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
    // Replaces any earlier buffer, which ends the life of a pointer obtained from getBounceBuffer
    // before.
    bounceBuffer_ = std::make_unique<juce::AudioBuffer<float>>(channels, samples);
    bounceBuffer_->clear();
    bounceSilent_ = true;
}

void DawNode::writeBounceSamples(const juce::AudioBuffer<float>& buffer)
{
    if (bounceBuffer_ == nullptr || bounceBuffer_->getNumSamples() != buffer.getNumSamples())
        return;
    const int channels = std::min(bounceBuffer_->getNumChannels(), buffer.getNumChannels());
    for (int c = 0; c < channels; ++c)
        bounceBuffer_->copyFrom(c, 0, buffer, c, 0, buffer.getNumSamples());
    // The samples are not examined: a copied block counts as not silent even if it holds zeros.
    bounceSilent_ = false;
}

void DawNode::writeBounceSilence(const juce::AudioBuffer<float>& buffer)
{
    writeBounceSilence(buffer.getNumSamples(), buffer.getNumChannels());
}

void DawNode::writeBounceSilence(int numSamples, int numChannels)
{
    if (bounceSilent_ || bounceBuffer_ == nullptr || bounceBuffer_->getNumSamples() != numSamples)
        return;
    const int channels = std::min(bounceBuffer_->getNumChannels(), numChannels);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::clear(bounceBuffer_->getWritePointer(c), numSamples);
    // A one-channel block leaves the second channel of a stereo bounce buffer as it was, so the
    // buffer is noted silent only when all its channels were cleared.
    bounceSilent_ = channels == bounceBuffer_->getNumChannels();
}

} // namespace Vorn::DAW::Nodes
