#pragma once
// What the audio device tells its owner. OnSamples runs on the render thread (or the offline
// render thread) and must neither allocate nor lock; every other callback arrives on the
// message thread.

class AudioIOBase;

class AudioIOBaseDelegate {
public:
    // One block: in1 the auxiliary input, in2 the instrument, out1/out2 left and right;
    // frames is a multiple of 4 between 4 and 4,096; timeStamp points at an AudioTimeStamp.
    virtual void OnSamples(float* in1, float* in2, float* out1, float* out2, int frames,
                           const void* timeStamp) noexcept = 0;
    // An event a host sent to the published node (none on Linux so far).
    virtual void OnMIDI(int status, int data1, int data2, int offsetFrames) = 0;
    // The device granted a buffer other than the one asked for.
    virtual void OnBufferSizeChanged(AudioIOBase* device) = 0;
    // A device appeared or was lost, or a route check found a change.
    virtual void OnAudioRouteChanged(AudioIOBase* device) = 0;
    // A forced route check found nothing changed.
    virtual void OnAudioPlayWithoutRouteChange() = 0;
    // Something else took the audio device; the device stops right after.
    virtual void OnSessionBeginInterruption() = 0;
    virtual void OnInterAppAudioConnectionChanged(bool hosted) = 0;
    // A rendered block held a sample that was not finite (NaN or infinity): the device
    // played silence in its place and goes on doing so until this returns. Reset whatever
    // holds signal state (under the lock the render takes), so the next block starts clean.
    virtual void OnRenderNotFinite() {}
    virtual ~AudioIOBaseDelegate() = default;
};
