#pragma once
// The drum machine's track: no clips and no input of its own; each block it pulls the drum
// song at the transport position (while the transport plays) and the pads' preview (always)
// through the bridge, then the channel EQ, mute, the fader and the sends. It has no pan.

#include "Application/Sources/Daw/Nodes/ChannelStrip.h"
#include "Application/Sources/Daw/Nodes/StudioChannel.h"

#include <atomic>
#include <vector>

class DrumsChannel final : public StudioChannel, private juce::ValueTree::Listener {
public:
    DrumsChannel(unsigned int uid, const Vorn::DAW::Project::Item& item);
    ~DrumsChannel() override;

    const juce::String getName() const override { return "DrumsChannel"; }
    void prepareToPlay(double rate, int frames) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept override;
    // With no preview on and the strip, meter and bounce copy settled on silence, the drums
    // skip the block; stopped, until a studio change (a preview started, a property, the
    // host), since nothing else can make them sound then.
    Skip skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept override;
    void setBounceModeActive(bool active) override { bounceMode_.store(active); }
    void setMultiTrax(ChannelHost* host) override;

private:
    void refreshProperties();
    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& name) override;

    const int numInputs_;
    std::atomic<bool> bounceMode_{false};
    std::atomic<ChannelHost*> host_{nullptr};
    std::vector<float> drumsLeft_, drumsRight_, previewLeft_, previewRight_;
    ChannelStrip strip_;
};
