#pragma once
// A view of a planar float block: up to two channel pointers, a frame count and the frame
// position in some source's time line that its first frame stands for. A request to a
// source puts the wanted start in the position. It owns nothing and checks no lengths:
// the caller guarantees that both sides of a copy hold the frames named.

#include <cstdint>

class gpoAudioData {
public:
    virtual ~gpoAudioData() = default;

    // Copies the other view's pointers, frames, position and channels; no samples move.
    void CopyReferences(const gpoAudioData& other);
    // Moves each channel pointer on by n frames, to split a block into consecutive parts.
    void IncrementReferences(int n);
    // For each of this view's channels: the source's frame count of samples, from its start.
    void CopyData(const gpoAudioData& src);
    // For each of this view's channels: count samples from frame index of the source.
    void CopyData(const gpoAudioData& src, int index, int count);
    void Silence();

    float* data[2] = {nullptr, nullptr};
    int32_t frames = 0;
    uint64_t position = 0;
    int32_t channels = 0;
};
