/*
 * Hands six input channels to the host's master effects and puts their stereo result on channels 0
 * and 1. prepareToPlay sizes the two output vectors, and that size is the largest block accepted.
 * Each render call loads the host once and works with that pointer throughout, since setMultiTrax
 * may replace it from the main thread.
 */
#include "Application/Sources/Daw/Nodes/MasterFxChannel.h"

#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"

MasterFxChannel::MasterFxChannel(unsigned int uid, const Vorn::DAW::Project::Item& item)
    : StudioChannel(uid, item, Vorn::DAW::Nodes::kMasterFxChannel)
{
    setPlayConfigDetails(kInputs, 2, 44100.0, 512);
}

void MasterFxChannel::prepareToPlay(double rate, int frames)
{
    setPlayConfigDetails(kInputs, 2, rate, frames);
    for (auto& scratch : outputs_)
        scratch.assign(static_cast<std::size_t>(frames), 0.0f);
}

void MasterFxChannel::releaseResources()
{
    for (auto& scratch : outputs_)
        std::vector<float>().swap(scratch);
}

Vorn::DAW::Nodes::DawNode::Skip MasterFxChannel::skipsSilentBlock(int numSamples,
                                                                  const InputSilence& inputsSilent) noexcept
{
    auto* host = host_.load();
    // A block the effects cannot run is silence anyway.
    if (host == nullptr || numSamples > static_cast<int>(outputs_[0].size()))
        return Skip::skip;
    const auto* wrapper = host->getMasterFxWrapper();
    // The inputs are asked last, only when the effects are at rest. Without a wrapper nothing
    // tells their state, so the block runs.
    return wrapper != nullptr && wrapper->DspAtRest() && inputsSilent() ? Skip::skip : Skip::run;
}

void MasterFxChannel::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept
{
    const int n = buffer.getNumSamples();
    auto* host = host_.load();
    if (host == nullptr || n > static_cast<int>(outputs_[0].size()) || buffer.getNumChannels() < kInputs) {
        buffer.clear();
        return;
    }
    // The effects read the graph's channels where they are and write every frame of the
    // pair apart from them.
    const float* in[kInputs];
    for (int c = 0; c < kInputs; ++c)
        in[c] = buffer.getReadPointer(c);
    // Channels 0 and 1 are inputs too, so the result is written elsewhere and copied over them
    // only after the effects have finished reading.
    float* out[2] = {outputs_[0].data(), outputs_[1].data()};
    host->processMasterFx(in, out, n);
    buffer.copyFrom(0, 0, out[0], n);
    buffer.copyFrom(1, 0, out[1], n);
}
