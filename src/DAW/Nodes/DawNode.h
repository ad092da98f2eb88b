#pragma once
// A node of the studio's graph: a JUCE processor bound to one PROCESSOR item of the project,
// with the studio's own operations (clip events, recording, freeze, bounce capture) and the
// metering, clip detection, phase inversion and bounce-buffer helpers every node kind shares.
// The node's uid is the item's filterId and also its id in the graph.
//
// Meters are written on the render thread and read on the main thread; they are atomic.
// The clip counter is a plain int read only as a hint by the mixer. Meters are computed
// only while they are read: a read keeps them going for the next second; left unread, they
// fall to zero and stop, so the first read after that sees zero and the next block is
// metered again.

#include "DAW/Project.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace Vorn::DAW {
class Transport;
}

namespace Vorn::DAW::Nodes {

class DawNode : public juce::AudioPluginInstance {
public:
    DawNode(unsigned int uid, const Project::Item& item);
    ~DawNode() override;

    unsigned int getUid() const { return uid_; }
    Project::Item& getItem() { return item_; }
    const Project::Item& getItem() const { return item_; }

    // The processor as the studio's nodes answer it; each kind gives its name and processing.
    const juce::String getInputChannelName(int channelIndex) const override;
    const juce::String getOutputChannelName(int channelIndex) const override;
    bool isInputChannelStereoPair(int) const override { return false; }
    bool isOutputChannelStereoPair(int) const override { return false; }
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
    void fillInPluginDescription(juce::PluginDescription& description) const override;

    // The studio's operations; the built-in kinds ignore all but setTransport.
    virtual void addEvent(const Project::Item& /*clip*/, int /*clipId*/) {}
    virtual void removeEvent(int /*clipId*/) {}
    virtual void modifyEvent(const Project::Item& /*clip*/, int /*clipId*/) {}
    // Called on the main thread when a take starts; the armed track answers with the
    // engine's recordToFile.
    virtual void startRecording() {}
    virtual void stopRecording() {}
    virtual juce::String getRecordedFileName() { return {}; }
    virtual void setGraph(juce::AudioProcessorGraph*) {}
    virtual void setTransport(Transport* transport) { transport_ = transport; }
    virtual void setPluginInstance(juce::AudioPluginInstance*) {}
    virtual void freezeClips() {}
    virtual void unFreezeClips() {}
    virtual void setBounceModeActive(bool) {}
    virtual void* getMidiSequenceSource() { return nullptr; }

    Transport* getTransport() const { return transport_; }

    // Levels of channels 0 and 1; other channels read 0 and are not stored.
    float getMeterValue(int channel) const;
    void calculateMeterValue(int channel, float value);
    // Peak meter of channel 0 from the sum of both channels' magnitudes, decaying by
    // 0.1^(1024 / (1.5 x sample rate)) per call, and the clip indication. Buffers with fewer
    // than two channels change nothing.
    void calculatePeak(const juce::AudioBuffer<float>& buffer, float gain);
    // What calculatePeak makes of a silent stereo block of that length, without reading it.
    void calculatePeakOfSilence(int numSamples);
    bool isClipped() const;
    // A clip stays shown for two seconds of samples.
    void updateClipCounter();
    // Channel 1 becomes the negation of channel 0.
    static void invertPhase(juce::AudioBuffer<float>& buffer);

    // The copy of the node's last output block that the bouncer reads.
    void initBounceBuffer(int channels, int samples);
    // Copies the block when it has the bounce buffer's length; otherwise leaves it.
    void writeBounceSamples(const juce::AudioBuffer<float>& buffer);
    // The same for a block known to be silent, which costs nothing while the bounce buffer
    // is silent already.
    void writeBounceSilence(const juce::AudioBuffer<float>& buffer);
    // The same for a silent block of that length and channel count that is not there.
    void writeBounceSilence(int numSamples, int numChannels);
    const juce::AudioBuffer<float>* getBounceBuffer() const { return bounceBuffer_.get(); }

    // Render thread: the node's last block left every output channel silent and the node knew
    // it without looking; the graph then need not look either. False says nothing. A node
    // leaves the channels past its outputs (inputs it has more of) as they were summed.
    bool renderedSilence() const { return renderedSilence_; }
    // Render thread: channels of the node's last block (bit c for channel c) it left silent
    // and knew it without looking, beside every output when renderedSilence. None says
    // nothing.
    std::uint32_t renderedSilentChannels() const { return silentChannels_; }
    // Render thread, by the graph right before the node's block: the channels of the block's
    // buffer (bit c for channel c) that hold nothing but zeros, which the block need not
    // clear. Read once; a block it was not given for finds none.
    void setSilentOnEntry(std::uint32_t channels) { silentOnEntry_ = channels; }
    // What the graph answers, when asked, about a node's inputs for the coming block: every
    // channel summed into them is silent and no MIDI reaches them. Asked only by a node that
    // listens to its inputs.
    class InputSilence {
    public:
        virtual bool operator()() const noexcept = 0;

    protected:
        ~InputSilence() = default;
    };
    // Render thread, before a block: when the block would leave every output silent and
    // change nothing the node carries over except what it moves on here (a read position),
    // the node does that and answers skip, and the graph leaves it out of the block (no
    // buffer cleared, no sum, no meter). skipWhileStopped says more: every following block
    // of that length would be skipped the same, with nothing to move on, for as long as the
    // transport stays stopped and no studio node notes a change (see noteStudioChange), so
    // the graph need not ask again until then. Asked before the node's suspension or bypass,
    // which the studio never uses on its own nodes. run, the default, runs the block.
    enum class Skip { run, skip, skipWhileStopped };
    virtual Skip skipsSilentBlock(int /*numSamples*/, const InputSilence& /*inputsSilent*/) noexcept
    {
        return Skip::run;
    }

    // Any thread but the render thread, after the change is stored: something a node's
    // block reads (a property, a clip, its bridge, bounce mode) changed. Counted over every
    // studio, so that the graph asks its resting nodes again.
    static void noteStudioChange() noexcept;
    static std::uint32_t studioChanges() noexcept;

protected:
    juce::CriticalSection& getEventLock() { return eventLock_; }
    // Also forgets the channels noted silent, as a block starts.
    void setRenderedSilence(bool silent)
    {
        renderedSilence_ = silent;
        silentChannels_ = 0;
    }
    void noteSilentChannels(std::uint32_t channels) { silentChannels_ |= channels; }
    std::uint32_t takeSilentOnEntry() { return std::exchange(silentOnEntry_, 0u); }
    // Render thread, once per block of that length before its meters: someone reads them.
    // Unread for a second, they are set to rest (zero, no clip) and false is answered.
    bool metersWatched(int numSamples);
    // A silent block would leave the meter and the clip hold as they are: both at zero.
    bool meterAtRest() const { return meters_[0].load(std::memory_order_relaxed) == 0.0f && clipCounter_ == 0; }
    // writeBounceSilence would change nothing for a block of that length.
    bool bounceAtRest(int numSamples) const
    {
        return bounceSilent_ || bounceBuffer_ == nullptr || bounceBuffer_->getNumSamples() != numSamples;
    }

private:
    const unsigned int uid_;
    Project::Item item_;
    Transport* transport_ = nullptr;
    juce::CriticalSection eventLock_;
    float meterDecay();
    void holdClip(int lastClippedSample, int numSamples);

    std::unique_ptr<juce::AudioBuffer<float>> bounceBuffer_;
    // Every channel of the bounce buffer holds zeros.
    bool bounceSilent_ = false;
    std::atomic<float> meters_[2] = {0.0f, 0.0f};
    // Frames the meters are still computed for; every read restarts it.
    mutable std::atomic<int> meterWatch_{0};
    void watchMeters() const;
    // The meter's decay per call, for the rate it was worked out at (the render thread's).
    double decayRate_ = 0.0;
    float decay_ = 1.0f;
    int clipCounter_ = 0;
    int clipHold_ = 0;
    bool renderedSilence_ = false;
    std::uint32_t silentChannels_ = 0;
    std::uint32_t silentOnEntry_ = 0;
};

} // namespace Vorn::DAW::Nodes
