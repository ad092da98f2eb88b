#pragma once
// Plays a track's clips: one event per clip, each a reader with the clip's placement on
// the timeline, its trim, gain and fades. Only one clip sounds at a time: where clips
// overlap, the one that starts first plays to its end.
//
// Threads. Events are added, changed and removed on the main thread; the render thread
// pulls blocks and moves the read position. Each change publishes a new immutable list of
// events with one atomic swap; a list the render thread may still be reading is kept until
// it has finished a block, and freed on the main thread. Readers come from openClipReader,
// so rendering never touches a file, and the render path neither locks nor allocates.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Vorn::DAW::Audio {

class SequenceSource : public juce::PositionableAudioSource {
public:
    // One clip. Positions in samples; the clip ends on the timeline at
    // playStart + waveEnd - waveStart.
    struct Placement {
        std::int64_t playStart = 0;
        std::int64_t waveStart = 0;
        std::int64_t totalLength = 0;
        std::int64_t waveEnd = 0;
        int clipId = 0;
        float amplitude = 1.0f;
        std::int64_t fadeIn = 0;  // length from the clip's start
        std::int64_t fadeOut = 0; // offset from the clip's start where the fade-out begins

        std::int64_t end() const { return playStart + waveEnd - waveStart; }
        // The clip's gain at a timeline position (0 past its end). The fade slopes divide
        // by the length of the segment from (start, 0) to (start + fade, amplitude); a
        // zero length gives 0 rather than a NaN that would stay in every filter after it.
        float getCurrentAmplitude(std::int64_t position) const;
        // Frames from a position inside the clip to where its gain next bends (the end of
        // the fade-in, the start of the fade-out) or the clip ends: the gain is a straight
        // ramp up to there, so a block applies it exactly in pieces no longer than that.
        std::int64_t untilNextCorner(std::int64_t position) const;
    };

    SequenceSource();
    ~SequenceSource() override;

    // Main thread. A null reader is ignored. Events stay sorted by play start, equal starts
    // in the order they were added.
    void addAudioEvent(std::unique_ptr<juce::AudioFormatReader> reader, const Placement& placement);
    void removeAudioEvent(int index);
    // The first event with that clip id takes the new placement (its total length stays).
    bool modifyAudioEvent(int clipId, const Placement& placement);
    bool removeAudioEventByClipId(int clipId);
    void clear();
    int getNumEvents() const;
    // The placement of the first event with that clip id, or none.
    std::optional<Placement> getEventByClipIndex(int clipId) const;
    // Frees lists the render thread has let go of since the last change.
    void collectGarbage();

    // juce::PositionableAudioSource. prepareToPlay and releaseResources on the main thread.
    void prepareToPlay(int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override;
    void setNextReadPosition(juce::int64 position) override { nextReadPosition_.store(position); }
    juce::int64 getNextReadPosition() const override { return nextReadPosition_.load(); }
    // The last event's play start plus its file's length; 0 without events.
    juce::int64 getTotalLength() const override;
    bool isLooping() const override { return looping_; }
    void setLooping(bool shouldLoop) override { looping_ = shouldLoop; }
    void setClearsInput(bool clears) { clearsInput_ = clears; }
    // Render thread, in place of a block: when no clip can sound over the next numSamples
    // frames, moves the read position past them and answers true; otherwise changes nothing.
    bool skipSilence(int numSamples);

private:
    struct Event {
        std::shared_ptr<juce::AudioFormatReaderSource> source;
        Placement placement;
    };
    using EventList = std::vector<Event>;

    void publish(std::unique_ptr<const EventList> list);
    const EventList& mainThreadList() const { return *owned_; }

    std::atomic<const EventList*> current_;
    // The list current_ points at, owned here; and lists replaced while the render thread
    // was inside a block, with the count of blocks it had finished then.
    std::unique_ptr<const EventList> owned_;
    std::vector<std::pair<std::unique_ptr<const EventList>, std::uint64_t>> retired_;
    std::atomic<bool> rendering_{false};
    std::atomic<std::uint64_t> blocksFinished_{0};

    double sampleRate_ = 0.0;
    int blockSize_ = 0;
    std::atomic<juce::int64> nextReadPosition_{0};
    bool looping_ = false;
    bool clearsInput_ = true;
};

} // namespace Vorn::DAW::Audio
