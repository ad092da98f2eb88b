/*
 * Keeps the play head's state and moves it forward one block at a time. The setters store a plain
 * member and then send a message, so a listener that reads the transport back sees the new value.
 * While playing, processVariableBlock works in a fixed order: pre-roll, punch points, loop jump,
 * then the wrap at the project's end. Takes begun or ended by play, stop and enableRecording go
 * through startTake and stopTake, while punch points reached during playback give the recorder a
 * frame offset inside the block.
 */
#include "DAW/Transport.h"

#include <algorithm>
#include <cmath>

namespace Vorn::DAW {
namespace {

// Built once, so that telling listeners from the render thread never allocates.
const juce::String kPlay = "play";
const juce::String kStop = "stop";
const juce::String kStartRecording = "startRecording";
const juce::String kStopRecording = "stopRecording";
const juce::String kLooping = "Looping";
const juce::String kPunching = "Punching";
const juce::String kLeftLocator = "leftLocator";
const juce::String kRightLocator = "rightLocator";
const juce::String kPositionAbsolute = "positionAbsolute";
const juce::String kPosition = "position";
const juce::String kLoopEnd = "loopEnd";
const juce::String kTimeSignature = "timeSignature";

// The integer division drops the remainder: 1023 becomes 1020, and 1 to 3 become 0. Zero and
// negative values pass through, so a negative right locator survives and keeps
// processVariableBlock from looping.
std::int64_t locatorFrames(int frames) { return frames >= 1 ? frames / 4 * 4 : frames; }

// NaN and infinity fail isfinite, so neither reaches the divisions by tempo_ and sampleRate_.
bool isPositiveFinite(double value) { return std::isfinite(value) && value > 0.0; }

} // namespace

void Transport::play()
{
    if (playing_)
        return;
    playing_ = true;
    send(kPlay);
    if (recording_)
        beginTakeWhilePlaying();
}

// The take ends before the stop message goes out. At exactly the punch-out point, the block that
// would punch out has not run yet, so stopTake is still called there.
void Transport::stop()
{
    if (!playing_)
        return;
    playing_ = false;
    // Past the punch-out point the take has already ended.
    if (recording_ && !(punchEnabled_ && position_ > leftLocator_))
        stopTake();
    send(kStop);
}

// While the transport is stopped only the flag changes; play() then starts the take.
void Transport::enableRecording(bool shouldRecord)
{
    recording_ = shouldRecord;
    if (!playing_)
        return;
    if (shouldRecord)
        beginTakeWhilePlaying();
    else if (!punchEnabled_ || position_ < leftLocator_)
        stopTake();
}

void Transport::beginTakeWhilePlaying()
{
    if (!punchEnabled_) {
        // Written before startTake, so a recorder or listener that asks for getRecordStartSample()
        // during the call gets this take's start.
        recordStart_ = position_;
        startTake();
        return;
    }
    // Inside the punch range the take starts now. Before it, the block that holds the
    // punch-in point starts it (at the point itself too, so a take never starts twice);
    // past the punch-out point nothing is recorded.
    recordStart_ = rightLocator_;
    // With punch-in at 1000 and punch-out at 5000, position 3000 starts a take at 3000, position
    // 400 leaves the start at 1000 for the block that reaches it, and position 6000 starts
    // nothing.
    if (rightLocator_ < position_ && position_ < leftLocator_) {
        recordStart_ = position_;
        startTake();
    }
}

void Transport::setLooping(bool shouldLoop)
{
    looping_ = shouldLoop;
    send(kLooping);
}

void Transport::setPunchEnabled(bool shouldPunch)
{
    punchEnabled_ = shouldPunch;
    send(kPunching);
}

void Transport::setLeftLocator(int frames)
{
    leftLocator_ = locatorFrames(frames);
    send(kLeftLocator);
}

void Transport::setRightLocator(int frames)
{
    rightLocator_ = locatorFrames(frames);
    send(kRightLocator);
}

void Transport::setPositionInFrames(int frames)
{
    position_ = frames;
    send(kPositionAbsolute);
}

// Uses the whole-number framesPerBeat_, while getPosition() works from the exact rate and tempo.
// At 44,100 Hz and 110 BPM a beat is 24,054.5 frames but counts as 24,055 here, so the two drift
// slightly apart.
double Transport::getPositionInBeats() const
{
    return static_cast<double>(position_) / static_cast<double>(framesPerBeat_);
}

void Transport::setTempo(float bpm)
{
    if (!isPositiveFinite(bpm))
        return;
    setTimeSignature(projectLength_, bpm, timeSignatureValue_);
}

void Transport::setProjectLength(int tenths) { setTimeSignature(tenths, tempo_, timeSignatureValue_); }

std::int64_t Transport::getProjectLengthInSamples() const
{
    return static_cast<std::int64_t>(projectLength_ * sampleRate_);
}

float Transport::getNumBarsFloat() const { return static_cast<float>(projectLength_ * tempo_ / 60.0); }

// Tempo, length and sample rate changes all end here, so framesPerBeat_ is recomputed before
// listeners hear of them. An unusable tempo keeps the old one, but the length and value are still
// taken.
void Transport::setTimeSignature(double lengthTenths, float bpm, int value)
{
    projectLength_ = lengthTenths;
    if (isPositiveFinite(bpm))
        tempo_ = bpm;
    timeSignatureValue_ = value;
    updateFramesPerBeat();
    send(kTimeSignature);
}

void Transport::prepareToPlay(double sampleRate, int)
{
    if (isPositiveFinite(sampleRate))
        sampleRate_ = sampleRate;
    // Hands the current values back in so that the beat length follows the new sample rate.
    setTimeSignature(projectLength_, tempo_, timeSignatureValue_);
}

void Transport::updateFramesPerBeat()
{
    // At least one frame, so that no position query divides by zero.
    framesPerBeat_ = std::max<std::int64_t>(1, std::llround(sampleRate_ * 60.0 / tempo_));
}

void Transport::armPreRoll(int frames)
{
    // Negative counts become 0, 1 becomes 4 and 1001 becomes 1004. The sum is made in 64 bits, so
    // adding 3 cannot overflow near the largest int.
    const std::int64_t rounded = (static_cast<std::int64_t>(std::max(frames, 0)) + 3) / 4 * 4;
    preRollRemaining_ = rounded;
    preRollTotal_ = rounded;
}

int Transport::getPreRollingSample() const
{
    // Counts up from 0 as the pre-roll runs: 512 after the first 512-frame block of a 1024-frame
    // pre-roll.
    return isPreRolling() ? static_cast<int>(preRollTotal_ - preRollRemaining_) : 0;
}

void Transport::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processVariableBlock(buffer, buffer.getNumSamples(), midi);
}

void Transport::processVariableBlock(juce::AudioBuffer<float>&, int numFrames, juce::MidiBuffer&)
{
    if (!playing_)
        return;
    const std::int64_t n = numFrames;

    if (preRollRemaining_ != 0) {
        // With 1024 frames left, a 512-frame block leaves the play head still and 512 to go. With
        // 100 left, the same block ends the pre-roll and moves the play head by the other 412.
        if (preRollRemaining_ >= n) {
            preRollRemaining_ -= n;
        } else {
            position_ += n - preRollRemaining_;
            preRollRemaining_ = 0;
        }
        return;
    }

    // Sent only when a block starts exactly on the left locator, as after a loop jump.
    if (position_ == leftLocator_)
        send(kPosition);

    if (recording_ && punchEnabled_) {
        // The punch points are tested against the block as it was rendered.
        for (std::int64_t f = 0; f < n; ++f) {
            // f is the offset inside the block: a punch-in at 1000 with the block starting at 768
            // gives f = 232. The block covers position_ to position_ + n - 1 and the next starts
            // at position_ + n, so a point on a block border is met once.
            if (position_ + f == rightLocator_) {
                if (recorder_ != nullptr)
                    recorder_->punchIn(static_cast<int>(f));
                send(kStartRecording);
            }
            if (position_ + f == leftLocator_) {
                if (recorder_ != nullptr)
                    recorder_->punchOut(static_cast<int>(f));
                send(kStopRecording);
            }
        }
    }

    bool looped = false;
    if (looping_ && rightLocator_ >= 0) {
        for (std::int64_t i = 0; i < n; ++i) {
            if (position_ + i == rightLocator_) {
                // The jump lands on the left locator itself, wherever in the block the loop end
                // was: from 800 with the locators at 0 and 1000, a 512-frame block leaves the play
                // head at 0. The looped flag then keeps n from being added on top.
                position_ = leftLocator_;
                send(kLoopEnd);
                send(kPositionAbsolute);
                looped = true;
            }
        }
    }
    if (!looped)
        position_ += n;

    // With the default values the wrap comes at 44,100 * 3600 = 158,760,000 frames. Frames beyond
    // it are dropped, not carried over to the start.
    if (static_cast<double>(position_) >= sampleRate_ * projectLength_) {
        position_ = 0;
        send(kPositionAbsolute);
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Transport::getPosition() const
{
    PositionInfo info;
    info.setBpm(tempo_);
    info.setTimeSignature(
        TimeSignature{static_cast<int>(std::lround(projectLength_ * tempo_ / 60.0)), timeSignatureValue_});
    info.setTimeInSamples(position_);
    info.setPpqPosition(static_cast<double>(position_) / sampleRate_ * tempo_ / 60.0);
    info.setEditOriginTime(0.0);
    info.setPpqPositionOfLastBarStart(0.0);
    info.setIsPlaying(playing_);
    info.setIsRecording(recording_);
    return info;
}

void Transport::addListener(TransportListener* listener)
{
    if (listener == nullptr || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    listeners_.push_back(listener);
}

void Transport::removeListener(TransportListener* listener)
{
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end())
        listeners_.erase(found);
}

void Transport::send(const juce::String& message)
{
    // From the last registered to the first, re-reading the list after each call.
    auto next = static_cast<std::ptrdiff_t>(listeners_.size()) - 1;
    while (next >= 0) {
        listeners_[static_cast<std::size_t>(next)]->handleTransportMessage(message);
        // Going backwards, a listener that removes itself shifts only entries that were already
        // told. The minimum covers larger removals: if the last of three listeners clears the
        // list, next becomes -1 and the loop ends.
        next = std::min(next - 1, static_cast<std::ptrdiff_t>(listeners_.size()) - 1);
    }
}

void Transport::startTake()
{
    // The recorder is called before the listeners are told; without a recorder the message still
    // goes out.
    if (recorder_ != nullptr)
        recorder_->startRecording();
    send(kStartRecording);
}

void Transport::stopTake()
{
    if (recorder_ != nullptr)
        recorder_->stopRecording();
    send(kStopRecording);
}

} // namespace Vorn::DAW
