#pragma once
// A block view that owns its storage: at most two zero-filled channel arrays. Allocation
// happens off the audio thread; the audio thread only changes the view's frame count and
// position within what the storage holds.

#include "Application/Sources/Player/gpoAudioData.h"

#include <memory>

class gpoAudioBuffer : public gpoAudioData {
public:
    gpoAudioBuffer() = default;
    gpoAudioBuffer(const gpoAudioBuffer&) = delete;
    gpoAudioBuffer& operator=(const gpoAudioBuffer&) = delete;
    ~gpoAudioBuffer() override { Free(); }

    // Allocate with the view's own frame and channel counts.
    virtual void Allocate() { Allocate(frames, channels); }
    // Keeps the storage when the channel count is unchanged and it holds enough frames;
    // otherwise replaces it with zeros. Leaves the view's frame count as it was.
    virtual void Allocate(int framesWanted, int channelsWanted);
    // Allocate, then make the view cover the frames asked for.
    virtual void AllocateAndUse(int framesWanted, int channelsWanted);
    virtual void Free();

    int32_t HeldFrames() const { return heldFrames_; }

private:
    std::unique_ptr<float[]> storage_[2];
    int32_t heldFrames_ = 0;
};
