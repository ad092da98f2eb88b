/*
 * Renders the drums into a main pair and two send pairs. Property changes flow from the item's
 * node into the strip's atomics, which processBlock applies on the render side. The host supplies
 * both the audio and the parameter ranges, so setMultiTrax reads the properties again once it is
 * set. After a silent block, skipsSilentBlock checks transport, preview, strip, meter and bounce
 * state to tell whether the next block can be left out.
 */
#include "Application/Sources/Daw/Nodes/DrumsChannel.h"

#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>
#include <cstdint>

namespace Ids = Vorn::DAW::ProjectIds;

DrumsChannel::DrumsChannel(unsigned int uid, const Vorn::DAW::Project::Item& item)
    : StudioChannel(uid, item, Vorn::DAW::Nodes::kDrumsChannel), numInputs_(monoOrStereoInputsOf(item))
{
    setPlayConfigDetails(numInputs_, 6, 44100.0, 512);
    getItem().getNode().addListener(this);
    // The listener only hears later changes, so the values already in the node are read here. No
    // host is set yet, so just the mute and solo states are stored.
    refreshProperties();
}

DrumsChannel::~DrumsChannel() { getItem().getNode().removeListener(this); }

void DrumsChannel::prepareToPlay(double rate, int frames)
{
    setPlayConfigDetails(numInputs_, 6, rate, frames);
    initBounceBuffer(2, frames);
    // The size of these vectors is the largest block that processBlock renders; before this call
    // and after releaseResources it only clears the buffer.
    for (auto* scratch : {&drumsLeft_, &drumsRight_, &previewLeft_, &previewRight_})
        scratch->assign(static_cast<std::size_t>(frames), 0.0f);
    strip_.prepare(rate, frames);
}

void DrumsChannel::releaseResources()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    for (auto* scratch : {&drumsLeft_, &drumsRight_, &previewLeft_, &previewRight_})
        std::vector<float>().swap(*scratch);
}

void DrumsChannel::setMultiTrax(ChannelHost* host)
{
    // Stored first, because refreshProperties loads host_ to find the wrapper, without which
    // fader, sends and EQ cannot be converted.
    host_.store(host);
    refreshProperties();
    noteStudioChange();
}

void DrumsChannel::refreshProperties()
{
    auto* host = host_.load();
    const auto* wrapper = host != nullptr ? host->getMasterFxWrapper() : nullptr;
    for (const auto* name : {&Ids::volumeFader, &Ids::muteButton, &Ids::soloButton, &Ids::mutedBySolo, &Ids::auxFader1,
                             &Ids::auxFader2, &Ids::eqLowKnob, &Ids::eqMidKnob, &Ids::eqHiKnob})
        strip_.readProperty(getItem().getNode(), *name, wrapper);
}

void DrumsChannel::valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier& name)
{
    auto* host = host_.load();
    // The value is read from the channel's own node, not from the tree that changed: a listener
    // also hears of changes in child trees, which may use the same property name.
    strip_.readProperty(getItem().getNode(), name, host != nullptr ? host->getMasterFxWrapper() : nullptr);
    noteStudioChange();
}

Vorn::DAW::Nodes::DawNode::Skip DrumsChannel::skipsSilentBlock(int numSamples, const InputSilence&) noexcept
{
    auto* transport = getTransport();
    // A playing song has to be pulled block by block. During pre-roll processBlock does not pull
    // it, so skipping stays possible then.
    if (!renderedSilence() || numSamples > static_cast<int>(drumsLeft_.size()) ||
        (transport != nullptr && transport->isPlaying() && !transport->isPreRolling()))
        return Skip::run;
    auto* host = host_.load();
    if (host != nullptr && !host->drumsPreviewIdle())
        return Skip::run;
    auto* wrapper = host != nullptr ? host->getMasterFxWrapper() : nullptr;
    const bool octo = wrapper != nullptr && wrapper->IsOctoTrack();
    const bool realtime = transport == nullptr || !transport->isNonRealtime();
    // octo is passed twice because both the second send and the EQ run only on the eight-track
    // layout. The meter counts only in real time, since processBlock does not run it offline.
    if (!strip_.atRest(host != nullptr, octo, octo) || (realtime && !meterAtRest()) || !bounceAtRest(numSamples))
        return Skip::run;
    // Stopped, only a preview can make them sound, and starting one notes a studio change.
    return transport != nullptr && !transport->isPlaying() ? Skip::skipWhileStopped : Skip::skip;
}

void DrumsChannel::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept
{
    const int n = buffer.getNumSamples();
    // Lowered before the early return, so that a block that is not rendered cannot keep the flag
    // of the one before.
    setRenderedSilence(false);
    // Clearing all channels is what makes silentAlready true: 0x3c is 4 + 8 + 16 + 32, the bits of
    // channels 2 to 5. The mixing below also adds to the main pair and needs it to start at zero.
    buffer.clear();
    // Only the main pair is written before the strip.
    constexpr std::uint32_t silentAlready = 0x3cu;
    if (n > static_cast<int>(drumsLeft_.size()) || buffer.getNumChannels() < 6)
        return;
    auto* host = host_.load();
    auto* transport = getTransport();
    auto* wrapper = host != nullptr ? host->getMasterFxWrapper() : nullptr;
    const bool octo = wrapper != nullptr && wrapper->IsOctoTrack();
    if (host != nullptr) {
        // Each source renders into its own zeroed scratch pair and is then added, so song and
        // preview sum instead of one replacing the other.
        const auto mix = [&buffer, n](std::vector<float>& left, std::vector<float>& right, const auto& render) {
            std::fill(left.begin(), left.begin() + n, 0.0f);
            std::fill(right.begin(), right.begin() + n, 0.0f);
            render(left.data(), right.data());
            buffer.addFrom(0, 0, left.data(), n);
            buffer.addFrom(1, 0, right.data(), n);
        };
        if (transport != nullptr && transport->isPlaying() && !transport->isPreRolling())
            mix(drumsLeft_, drumsRight_, [host, n](float* l, float* r) { host->processDrums(l, r, n); });
        mix(previewLeft_, previewRight_, [host, n](float* l, float* r) { host->processDrumsPreview(l, r, n); });
        // Runs ahead of the mute check, so the EQ keeps following the signal and its settings
        // while the track is muted.
        if (octo)
            strip_.applyEq(buffer, n);
        // Before the fader and the sends, so a muted drums track sends nothing either.
        if (strip_.silenced())
            buffer.clear();
    }
    const bool metered = (transport == nullptr || !transport->isNonRealtime()) && metersWatched(n);
    // The drums are silent whenever nothing plays: only what carries over to the next block
    // moves on.
    if (ChannelStrip::mainPairSilent(buffer, n)) {
        strip_.passSilence(buffer, n, host != nullptr, octo, silentAlready);
        setRenderedSilence(true);
        if (metered)
            calculatePeakOfSilence(n);
        writeBounceSilence(buffer);
        return;
    }
    strip_.applyFader(buffer, n);
    noteSilentChannels(strip_.applySends(buffer, n, host != nullptr, octo, silentAlready));
    // Read after applyFader, appliedGain is the gain this block's ramp ended on.
    if (metered)
        calculatePeak(buffer, strip_.appliedGain());
    writeBounceSamples(buffer);
}
