#pragma once
// Two channels of float samples that only grow: AllocateMaxFrames gives new, uncleared
// memory when asked for more than it holds, and keeps what it has otherwise.

#include <memory>

namespace LAF {

class AudioBuffer {
public:
    virtual ~AudioBuffer() = default;
    void AllocateMaxFrames(unsigned long frames);
    long MaxFrames() const noexcept { return maxFrames_; }
    bool Allocated() const noexcept { return allocated_; }
    float** Channels() noexcept { return channels_; }
    float* Channel(int c) noexcept { return channels_[c]; }

private:
    long maxFrames_ = -1;
    float* channels_[2] = {nullptr, nullptr};
    bool allocated_ = false;
    std::unique_ptr<float[]> left_, right_;
};

} // namespace LAF
