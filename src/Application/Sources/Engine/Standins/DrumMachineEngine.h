#pragma once
// Stand-in for the drum machine's real-time engine until the drum machine lands: an empty
// drum song.

#include <cstdint>

class DrumMachineEngine {
public:
    void SetBounceMode(bool bounce) { bounce_ = bounce; }
    bool BounceMode() const { return bounce_; }
    int64_t GetTotalFramesDuration() const { return 0; }

private:
    bool bounce_ = false;
};
