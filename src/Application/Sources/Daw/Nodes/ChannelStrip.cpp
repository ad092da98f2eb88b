/*
 * Carries mixer settings from the project into the audio. readProperty turns fader positions into
 * gains and raises eqChanged_ for EQ values; applyEq, applyFader and applySends then work on a
 * six-channel buffer, with the main pair on 0 and 1 and the send pairs on 2-3 and 4-5. The
 * prevGain_ and prevSend values link one block to the next, so a block goes either through the
 * fader and sends or through passSilence, and atRest compares those values with their targets.
 */
#include "Application/Sources/Daw/Nodes/ChannelStrip.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"
#include "Application/Sources/Daw/MixerRows.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "DAW/Utilities/Silence.h"

namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;

namespace {
using namespace MixerRows;
// A fader absent from its item sits where a new project puts it (unity), not at the top.
constexpr double kDefaultFader = kUnityFader;
} // namespace

ChannelStrip::ChannelStrip() { eq_.Initialize(); }

ChannelStrip::~ChannelStrip() { eq_.Deinitialize(); }

void ChannelStrip::prepare(double rate, int frames)
{
    eq_.Deinitialize();
    eq_.Initialize();
    eq_.SetSampleRate(static_cast<float>(rate));
    eq_.SetMaxBufferSize(frames);
    // The effect has just been set up anew, so the flag makes the next applyEq hand it the three
    // stored gains.
    eqChanged_.store(true);
}

bool ChannelStrip::readProperty(const juce::ValueTree& tree, const juce::Identifier& name,
                                const MasterFxWrapper* wrapper)
{
    // Mute and solo states need no range from the master adapter, so they are stored even when
    // wrapper is null.
    const auto flag = [&tree, &name](std::atomic<int>& member) {
        member.store(Values::readInt(tree[name]));
        return true;
    };
    if (name == Ids::muteButton)
        return flag(mute_);
    if (name == Ids::soloButton)
        return flag(solo_);
    if (name == Ids::mutedBySolo)
        return flag(mutedBySolo_);

    // Returns true even with a null wrapper, since the name did belong to the strip; the member
    // then keeps its old value until the property is read again with one.
    const auto keep = [&](std::atomic<float>& member, int row, double absent) {
        if (wrapper != nullptr) {
            const auto position = static_cast<float>(Values::readDouble(tree[name], absent));
            member.store(EngineParameterMapper::UIToDspValue(wrapper->ParamInfo(row), position));
        }
        return true;
    };
    if (name == Ids::volumeFader)
        return keep(gain_, kVolume, kDefaultFader);
    if (name == Ids::auxFader1)
        return keep(send1_, kSend1, 0.0);
    if (name == Ids::auxFader2)
        return keep(send2_, kSend2, 0.0);
    const bool low = name == Ids::eqLowKnob;
    const bool mid = name == Ids::eqMidKnob;
    if (low || mid || name == Ids::eqHiKnob) {
        // A missing EQ knob reads as position 0.5, a missing send as 0. The flag goes up after the
        // value is stored, so a render thread that sees it also sees the new value.
        keep(low ? eqLow_ : mid ? eqMid_ : eqHigh_, low ? kEqLow : mid ? kEqMid : kEqHigh, 0.5);
        eqChanged_.store(true);
        return true;
    }
    return false;
}

void ChannelStrip::applyEq(juce::AudioBuffer<float>& buffer, int frames)
{
    // The flag is lowered before the gains are read: a knob moved in between raises it again and
    // is picked up by the next block.
    if (eqChanged_.exchange(false)) {
        eq_.GainLow(eqLow_.load());
        eq_.GainMid(eqMid_.load());
        eq_.GainHi(eqHigh_.load());
    }
    const float* in[2] = {buffer.getReadPointer(0), buffer.getReadPointer(1)};
    float* out[2] = {buffer.getWritePointer(0), buffer.getWritePointer(1)};
    eq_.Process(in, out, frames);
}

void ChannelStrip::applyFader(juce::AudioBuffer<float>& buffer, int frames)
{
    // Read once, so that the ramp ends on the very value stored as the next block's start, even if
    // the fader moves meanwhile.
    const float gain = gain_.load();
    for (int c = 0; c < 2; ++c)
        buffer.applyGainRamp(c, 0, frames, prevGain_.load(), gain);
    prevGain_.store(gain);
}

std::uint32_t ChannelStrip::applySends(juce::AudioBuffer<float>& buffer, int frames, bool fed, bool secondSend,
                                       std::uint32_t silentAlready)
{
    std::uint32_t cleared = 0;
    const auto send = [&buffer, frames, &cleared, silentAlready](int first, std::atomic<float>& previous, float level,
                                                                 bool on) {
        // A send that stays at zero carries silence, whatever the track plays: it is cleared
        // without copying the track first, as a gain of zero would clear it.
        const bool heard = on && (level != 0.0f || previous.load() != 0.0f);
        for (int c = 0; c < 2; ++c) {
            if (heard) {
                buffer.copyFrom(first + c, 0, buffer, c, 0, frames);
                buffer.applyGainRamp(first + c, 0, frames, previous.load(), level);
            } else {
                // With first = 2 and c = 1 the bit is 1 << 3 = 8. It is reported even when
                // silentAlready spares the clear, as the channel is silent either way.
                const auto channel = 1u << (first + c);
                if ((silentAlready & channel) == 0)
                    buffer.clear(first + c, 0, frames);
                cleared |= channel;
            }
        }
        // A pair that is not fed keeps its last level, and its ramp resumes from there once it is
        // fed again.
        if (on)
            previous.store(level);
    };
    send(2, prevSend1_, send1_.load(), fed);
    send(4, prevSend2_, send2_.load(), fed && secondSend);
    return cleared;
}

bool ChannelStrip::mainPairSilent(const juce::AudioBuffer<float>& buffer, int frames)
{
    return Vorn::DAW::Utilities::isSilent(buffer.getReadPointer(0), frames) &&
           Vorn::DAW::Utilities::isSilent(buffer.getReadPointer(1), frames);
}

void ChannelStrip::passSilence(juce::AudioBuffer<float>& buffer, int frames, bool fed, bool secondSend,
                               std::uint32_t silentAlready)
{
    for (int c = 2; c < 6; ++c)
        if ((silentAlready & (1u << c)) == 0)
            buffer.clear(c, 0, frames);
    // There is nothing to shape, but the ramp ends must still move; otherwise the next audible
    // block would ramp from an outdated gain.
    prevGain_.store(gain_.load());
    if (fed)
        prevSend1_.store(send1_.load());
    if (fed && secondSend)
        prevSend2_.store(send2_.load());
}

bool ChannelStrip::atRest(bool fed, bool secondSend, bool withEq) const
{
    // Sends that are not fed are left out, because passSilence does not move them and a difference
    // there would never settle.
    return prevGain_.load() == gain_.load() && (!fed || prevSend1_.load() == send1_.load()) &&
           (!(fed && secondSend) || prevSend2_.load() == send2_.load()) &&
           (!withEq || (!eqChanged_.load() && eq_.IsAtRest()));
}
