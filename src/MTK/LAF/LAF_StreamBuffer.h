#pragma once
// One block of a streamed file held in memory. The render thread copies out of it while it
// is loaded; the feeder thread refills it. They never touch the samples at the same time:
// the reader announces itself before it looks, the feeder marks the block as loading and
// waits for a reader inside to leave before it writes, and marks it loaded only once the
// samples are complete.

#include <atomic>

#include "MTK/LAF/LAF_AudioBuffer.h"

namespace LAF {

class StreamBuffer {
public:
    virtual ~StreamBuffer() = default;

    void SetMaxFrames(int frames);

    // Render thread: when loaded and position lies in the block, copies as many of the
    // remaining frames as it holds into the two channel pointers and advances the pointers,
    // position and remaining; false when it copied nothing.
    bool CopyAndIncrement(float** channels, unsigned long& position, unsigned long& remaining) noexcept;

    // Feeder thread.
    bool Loaded() const noexcept { return state_.load(std::memory_order_acquire) == kLoaded; }
    // Takes the block out of service; returns once no copy is in progress.
    void BeginLoad(unsigned long firstFrame, unsigned long frameCount, long blockIndex) noexcept;
    // Puts it back: loaded when the samples were read, empty otherwise.
    void EndLoad(bool ok) noexcept;
    float** Samples() noexcept { return memory_.Channels(); }
    unsigned long FirstFrame() const noexcept { return firstFrame_; }
    unsigned long FrameCount() const noexcept { return frameCount_; }
    long BlockIndex() const noexcept { return blockIndex_; }
    bool hot = false;

private:
    static constexpr int kEmpty = 0, kLoading = 1, kLoaded = 2;

    AudioBuffer memory_;
    std::atomic<int> state_{kEmpty};
    std::atomic<bool> reading_{false};
    unsigned long firstFrame_ = 0;
    unsigned long frameCount_ = 0;
    long blockIndex_ = -1;
};

} // namespace LAF
