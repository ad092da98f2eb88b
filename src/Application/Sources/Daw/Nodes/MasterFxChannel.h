#pragma once
// The studio's master bus: the summed main, send-1 and send-2 pairs of every channel come
// in on six inputs, the bridge runs the master effects over them, and the stereo result
// goes to the audio output. Without the bridge it is silent.

#include "Application/Sources/Daw/Nodes/StudioChannel.h"

#include <array>
#include <atomic>
#include <vector>

class MasterFxChannel final : public StudioChannel {
public:
    MasterFxChannel(unsigned int uid, const Vorn::DAW::Project::Item& item);

    const juce::String getName() const override { return "MasterFXChannel"; }
    void prepareToPlay(double rate, int frames) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept override;
    // Nothing sounds into the master and its effects can add nothing (see DspAtRest).
    Skip skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept override;
    void setMultiTrax(ChannelHost* host) override { host_.store(host); }

private:
    static constexpr int kInputs = 6;
    std::atomic<ChannelHost*> host_{nullptr};
    std::array<std::vector<float>, 2> outputs_;
};
