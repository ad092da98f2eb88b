#pragma once
// Stand-in for the drum machine's real-time engine until the drum machine lands: an empty
// drum song.

#include <cstdint>

class DrumMachineEngine {
public:
    void SetBounceMode(bool bounce) { bounce_ = bounce; }
    bool BounceMode() const { return bounce_; }
    int64_t GetTotalFramesDuration() const { return 0; }
    // Render thread: the song's and the pad preview's audio, added to the channels. An
    // empty song adds nothing.
    void Process(float* const* channels, int frames, int position) { (void)channels, (void)frames, (void)position; }
    void ProcessPreview(float* left, float* right, int frames) { (void)left, (void)right, (void)frames; }

private:
    bool bounce_ = false;
};
