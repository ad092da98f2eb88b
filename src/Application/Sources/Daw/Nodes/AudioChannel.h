#pragma once
// The graph node of one audio track. Each block it plays the track's clips (or, with fx on
// and not armed, its frozen render); when armed it takes the instrument and the demo song,
// records them dry, runs them through the rig and monitors them; then the channel EQ, the
// fader, the sends, the pan and mute. Outputs: main pair, send-1 pair, send-2 pair.
//
// Threads: properties arrive on the main thread through the item's tree listener and are
// copied into atomics, so the render path never reads the tree; the same listener hears
// its clips come, go and change (moved, trimmed, faded, gain), and each change is published
// by the clip sources for the next block. Scratch buffers are sized in prepareToPlay; the render allocates
// nothing and gains move by linear ramps over a block.

#include "Application/Sources/Daw/Nodes/ChannelStrip.h"
#include "Application/Sources/Daw/Nodes/StudioChannel.h"
#include "DAW/Audio/SequenceSource.h"
#include "DAW/TransportListener.h"
#include "Platform/Sync/SpscRing.h"

#include <array>
#include <atomic>
#include <cstdint>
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
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept override;
    // A track that is not armed, has no clip under the play head and whose fader, sends,
    // pan, EQ, meter and bounce copy have settled on silence skips the block; its clips'
    // read positions move on as they would.
    Skip skipsSilentBlock(int numSamples, const InputSilence& inputsSilent) noexcept override;

    void addEvent(const Vorn::DAW::Project::Item& clip, int clipId) override;
    void removeEvent(int clipId) override;
    void modifyEvent(const Vorn::DAW::Project::Item& clip, int clipId) override;
    void startRecording() override;
    juce::String getRecordedFileName() override { return recordedFileName_; }
    void setTransport(Vorn::DAW::Transport* transport) override;
    void setBounceModeActive(bool active) override
    {
        bounceMode_.store(active);
        noteChange();
    }
    void setMultiTrax(ChannelHost* host) override;

    void handleTransportMessage(const juce::String& message) override;
    // Main thread: turns every take that ended since the last call into a clip of the track;
    // true when one did.
    bool runEndedTakes();

private:
    // A take as it stood when the transport said it stopped: which take, whether the
    // transport was still counting in, where the take starts and the tempo it was played to.
    // Kept at that moment, so a quick stop and re-record cannot give the clip the next
    // take's file or place.
    struct EndedTake {
        std::uint32_t take = 0;
        bool prerolling = false;
        std::int64_t recordStart = 0;
        float tempo = 120.0f;
    };
    static constexpr std::uint32_t kKeptTakeNames = 16;

    void takeToClip(const juce::File& file, const EndedTake& ended);
    void refreshProperties();
    // Keeps the property and notes the change.
    void readProperty(const juce::Identifier& name);
    void keepProperty(const juce::Identifier& name);
    void addFrozenEvent(const Vorn::DAW::Project::Item& clip);
    static Vorn::DAW::Audio::SequenceSource::Placement placementOf(const Vorn::DAW::Project::Item& clip, int clipId);
    juce::File clipFile(const Vorn::DAW::Project::Item& clip) const;
    void readClipBlock(juce::AudioBuffer<float>& buffer, int frames, bool frozen);

    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& name) override;
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void noteChange() { noteStudioChange(); }
    bool settledOnSilence(int numSamples, Vorn::DAW::Transport& transport);

    // Kept together, first: what an idle track reads while it skips blocks as the transport
    // plays. Once the track has found itself settled on silence (restedAt_ holds the studio's
    // changes seen then), it stays so for blocks of that length until something changes.
    std::uint32_t restedAt_ = 0;
    int restedFrames_ = 0;
    // A clip was added: the clip source moves to the play head at the next block.
    std::atomic<bool> resyncClips_{false};

    const int numInputs_;
    Vorn::DAW::Engine* engine_;
    Vorn::DAW::Audio::SequenceSource clipSource_;
    Vorn::DAW::Audio::SequenceSource frozenSource_;
    juce::AudioBuffer<float> clipBuffer_{2, 512};
    juce::String recordedFileName_;
    // Main thread: the files of the last takes, take n at n % kKeptTakeNames; takes are
    // numbered from 1, and a take at or below lastClippedTake_ is already a clip.
    std::array<juce::String, kKeptTakeNames> takeNames_;
    std::atomic<std::uint32_t> takesStarted_{0};
    std::uint32_t lastClippedTake_ = 0;
    // A stop is told on the render thread (punch-out) or on the main thread (stop): one ring
    // for each, so that each has a single writer.
    SpscRing<EndedTake, 16> endedOnRender_, endedOnMain_;
    std::atomic<ChannelHost*> host_{nullptr};
    std::vector<float> inputCopy_, fxOut_, demoBuffer_;
    ChannelStrip strip_;
    std::atomic<bool> bounceMode_{false};
    std::atomic<float> pan_{0.5f}, prevPan_{0.5f};
    std::atomic<int> armed_{0}, fx_{0}, monitor_{0}, monitorDuringPlayback_{0}, invertInputPhase_{0};
};
