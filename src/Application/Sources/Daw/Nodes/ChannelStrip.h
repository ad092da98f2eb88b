#pragma once
// The mixer strip the audio and drums channels share: channel EQ, fader, the two sends and
// mute/solo. Properties arrive on the main thread and are kept in atomics; the render thread
// applies them with linear ramps over a block, from the value the last block ended on.

#include "Dorvek/FX/TWMO/MasterEq/TWMO_MasterEq_Stereo.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>

class MasterFxWrapper;

class ChannelStrip {
public:
    ChannelStrip();
    ~ChannelStrip();
    ChannelStrip(const ChannelStrip&) = delete;
    ChannelStrip& operator=(const ChannelStrip&) = delete;

    // Audio stopped.
    void prepare(double rate, int frames);

    // Main thread: keeps the property when it is one of the strip's and answers whether it
    // was. The fader, sends and EQ take their ranges from the master adapter's rows and are
    // ignored without one.
    bool readProperty(const juce::ValueTree& tree, const juce::Identifier& name, const MasterFxWrapper* wrapper);

    // Render thread, on channels 0 and 1 of the buffer (2 to 5 for the sends).
    void applyEq(juce::AudioBuffer<float>& buffer, int frames);
    void applyFader(juce::AudioBuffer<float>& buffer, int frames);
    // Copies the main pair into the send pairs at their levels; the second send only on the
    // eight-track layout. A pair not fed is silent; the channels it left silent that way
    // (bit c for channel c). Channels in `silentAlready` hold zeros before: none is cleared.
    std::uint32_t applySends(juce::AudioBuffer<float>& buffer, int frames, bool fed, bool secondSend,
                             std::uint32_t silentAlready = 0);
    bool silenced() const { return solo_.load() == 0 && (mute_.load() != 0 || mutedBySolo_.load() != 0); }
    // Channels 0 and 1 hold nothing but zeros.
    static bool mainPairSilent(const juce::AudioBuffer<float>& buffer, int frames);
    // What applyFader and applySends make of a block silent on the main pair, without the
    // arithmetic on zeros: all six channels silent, and the ramps end where they would.
    void passSilence(juce::AudioBuffer<float>& buffer, int frames, bool fed, bool secondSend,
                     std::uint32_t silentAlready = 0);
    // A silent block through the strip would change nothing: the ramps passSilence moves
    // already end where they start and, when the EQ runs (`withEq`), it holds no state and
    // no new setting waits for it.
    bool atRest(bool fed, bool secondSend, bool withEq) const;
    // The fader gain the last block ended on.
    float appliedGain() const { return prevGain_.load(); }

private:
    Vorn::Dorvek::FX::TWMO::MasterEq::Stereo eq_;
    std::atomic<float> gain_{0.0f}, prevGain_{0.0f};
    std::atomic<float> send1_{0.0f}, prevSend1_{0.0f}, send2_{0.0f}, prevSend2_{0.0f};
    std::atomic<float> eqLow_{0.0f}, eqMid_{0.0f}, eqHigh_{0.0f};
    std::atomic<bool> eqChanged_{false};
    std::atomic<int> mute_{0}, solo_{0}, mutedBySolo_{0};
};
