#pragma once
// The studio's play head: position in frames, play, stop and record state, the two
// locators (loop start and end; in punch mode the right one is the punch-in point and the
// left one the punch-out point), pre-roll, record latency, tempo and project length.
// The engine advances it once per rendered block, after the graph has rendered that block
// at the position the transport had before it. Other calls come from the main thread;
// members are plain values, so a change takes effect at the next block. Listeners are
// registered while nothing renders.

#include "DAW/TakeRecorder.h"
#include "DAW/TransportListener.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

namespace Vorn::DAW {

class Transport : public juce::AudioPlayHead {
public:
    Transport() = default;

    // Not owned; null records nothing.
    void setRecorder(TakeRecorder* recorder) { recorder_ = recorder; }

    void play();
    void stop();
    void enableRecording(bool shouldRecord);
    bool isPlaying() const { return playing_; }
    bool isRecording() const { return recording_; }
    bool isLooping() const { return looping_; }
    bool isPunchEnabled() const { return punchEnabled_; }
    void setLooping(bool shouldLoop);
    void setPunchEnabled(bool shouldPunch);

    // Positive values are rounded down to a multiple of 4 frames; others are kept.
    void setLeftLocator(int frames);
    void setRightLocator(int frames);
    int getLeftLocator() const { return static_cast<int>(leftLocator_); }
    int getRightLocator() const { return static_cast<int>(rightLocator_); }

    void setPositionInFrames(int frames);
    std::int64_t getPositionInFrames() const { return position_; }
    double getPositionInBeats() const;

    // A tempo that is not a positive finite number is ignored.
    void setTempo(float bpm);
    float getTempo() const { return tempo_; }
    // The project's length is kept as the project stores it: in tenths of a second.
    void setProjectLength(int tenths);
    // The tenths taken as seconds: ten times the timeline's end, where playback wraps to the
    // start, so a playhead running past the end lets the timeline grow first.
    std::int64_t getProjectLengthInSamples() const;
    // Ten times the project's length in beats (the tenths times the tempo, over 60).
    float getNumBarsFloat() const;
    void setTimeSignature(double lengthTenths, float bpm, int value);
    // A sample rate that is not a positive finite number is ignored.
    void prepareToPlay(double sampleRate, int blockSize);
    double getSampleRate() const { return sampleRate_; }

    void setNonRealtime(bool nonRealtime) { nonRealtime_ = nonRealtime; }
    bool isNonRealtime() const { return nonRealtime_; }
    void setRecordLatencySamples(std::int64_t latency) { recordLatency_ = latency; }
    std::int64_t getRecordStartSample() const { return recordStart_ - recordLatency_; }

    // Frames to run before the play head moves, rounded up to a multiple of 4.
    void armPreRoll(int frames);
    bool isPreRolling() const { return preRollRemaining_ != 0; }
    int getPreRollingSample() const;

    // Advance by one rendered block: the buffer's length, or the given frame count.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void processVariableBlock(juce::AudioBuffer<float>& buffer, int numFrames, juce::MidiBuffer& midi);

    juce::Optional<PositionInfo> getPosition() const override;

    // Null and duplicates are ignored; removal takes the first match. A listener may
    // remove itself while it is being told something.
    void addListener(TransportListener* listener);
    void removeListener(TransportListener* listener);

private:
    void send(const juce::String& message);
    void beginTakeWhilePlaying();
    void startTake();
    void stopTake();
    void updateFramesPerBeat();

    std::int64_t position_ = 0;
    // 22,050 at 44,100 Hz and 120 BPM.
    std::int64_t framesPerBeat_ = 22050;
    std::int64_t leftLocator_ = 0;
    std::int64_t rightLocator_ = 1000000000;
    double sampleRate_ = 44100.0;
    float tempo_ = 120.0f;
    int timeSignatureValue_ = 10;
    double projectLength_ = 3600.0; // tenths of a second
    std::int64_t recordStart_ = 0;
    std::int64_t recordLatency_ = 0;
    std::int64_t preRollRemaining_ = 0;
    std::int64_t preRollTotal_ = 0;
    bool punchEnabled_ = false;
    bool nonRealtime_ = false;
    bool playing_ = false;
    bool looping_ = false;
    bool recording_ = false;
    TakeRecorder* recorder_ = nullptr;
    std::vector<TransportListener*> listeners_;
};

} // namespace Vorn::DAW
