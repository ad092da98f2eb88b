#pragma once
// The graph node of one audio track. Each block it plays the track's clips (or, with fx on
// and not armed, its frozen render); when armed it takes the instrument and the demo song,
// records them dry, runs them through the rig and monitors them; then the channel EQ, the
// fader, the sends, the pan and mute. Outputs: main pair, send-1 pair, send-2 pair.
//
// Threads: properties arrive on the main thread through the item's tree listener and are
// copied into atomics, so the render path never reads the tree; clip events are published
// by the clip sources. Scratch buffers are sized in prepareToPlay; the render allocates
// nothing and gains move by linear ramps over a block.

#include "Application/Sources/Daw/Nodes/ChannelStrip.h"
#include "Application/Sources/Daw/Nodes/StudioChannel.h"
#include "DAW/Audio/SequenceSource.h"
#include "DAW/TransportListener.h"

#include <atomic>
#include <vector>

namespace Vorn::DAW {
class Engine;
}

class AudioChannel final : public StudioChannel,
                           public Vorn::DAW::TransportListener,
                           private juce::ValueTree::Listener {
public:
    // `engine` receives the armed track's takes; may be null (nothing is recorded).
    AudioChannel(unsigned int uid, const Vorn::DAW::Project::Item& item, Vorn::DAW::Engine* engine);
    ~AudioChannel() override;

    const juce::String getName() const override { return "AudioChannel"; }
    bool acceptsMidi() const override { return true; }
    void prepareToPlay(double rate, int frames) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    void addEvent(const Vorn::DAW::Project::Item& clip, int clipId) override;
    void removeEvent(int clipId) override;
    void modifyEvent(const Vorn::DAW::Project::Item& clip, int clipId) override;
    void startRecording() override;
    juce::String getRecordedFileName() override { return recordedFileName_; }
    void setTransport(Vorn::DAW::Transport* transport) override;
    void setBounceModeActive(bool active) override { bounceMode_.store(active); }
    void setMultiTrax(ChannelHost* host) override;

    void handleTransportMessage(const juce::String& message) override;

private:
    void refreshProperties();
    void readProperty(const juce::Identifier& name);
    void addFrozenEvent(const Vorn::DAW::Project::Item& clip);
    static Vorn::DAW::Audio::SequenceSource::Placement placementOf(const Vorn::DAW::Project::Item& clip, int clipId);
    juce::File clipFile(const Vorn::DAW::Project::Item& clip) const;
    void readClipBlock(juce::AudioBuffer<float>& buffer, int frames, bool frozen);

    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& name) override;
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    const int numInputs_;
    Vorn::DAW::Engine* engine_;
    Vorn::DAW::Audio::SequenceSource clipSource_;
    Vorn::DAW::Audio::SequenceSource frozenSource_;
    juce::AudioBuffer<float> clipBuffer_{2, 512};
    juce::String recordedFileName_;
    std::atomic<ChannelHost*> host_{nullptr};
    std::vector<float> inputCopy_, fxOut_, demoBuffer_;
    ChannelStrip strip_;
    std::atomic<bool> bounceMode_{false};
    // A clip was added: the clip source moves to the play head at the next block.
    std::atomic<bool> resyncClips_{false};
    std::atomic<float> pan_{0.5f}, prevPan_{0.5f};
    std::atomic<int> armed_{0}, fx_{0}, monitor_{0}, monitorDuringPlayback_{0}, invertInputPhase_{0};
};
