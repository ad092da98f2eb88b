/*
 * Hands one block of stereo samples from a loading thread to a reading thread without a lock. The
 * loader brackets its work with BeginLoad and EndLoad, and the reader copies only while the state
 * is loaded. The reader never waits; the loader does, for a copy in progress.
 */
#include "MTK/LAF/LAF_StreamBuffer.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace LAF {

void StreamBuffer::SetMaxFrames(int frames) { memory_.AllocateMaxFrames(static_cast<unsigned long>(frames)); }

bool StreamBuffer::CopyAndIncrement(float** channels, unsigned long& position, unsigned long& remaining) noexcept
{
    if (remaining == 0 || state_.load(std::memory_order_acquire) != kLoaded)
        return false;
    // Announce the copy, then look again: a feeder that started loading meanwhile either
    // sees this reader and waits, or is seen here and the block is left alone.
    reading_.store(true, std::memory_order_seq_cst);
    bool copied = false;
    if (state_.load(std::memory_order_seq_cst) == kLoaded && position >= firstFrame_ &&
        position < firstFrame_ + frameCount_) {
        // Stops at the block's end: for a block of 5,120 frames from 5,120, position 10,000 with
        // 512 remaining copies 240 and leaves 272 for another buffer.
        const unsigned long n = std::min(remaining, firstFrame_ + frameCount_ - position);
        const unsigned long offset = position - firstFrame_;
        std::memcpy(channels[0], memory_.Channel(0) + offset, sizeof(float) * n);
        std::memcpy(channels[1], memory_.Channel(1) + offset, sizeof(float) * n);
        channels[0] += n;
        channels[1] += n;
        position += n;
        remaining -= n;
        copied = true;
    }
    reading_.store(false, std::memory_order_release);
    return copied;
}

void StreamBuffer::BeginLoad(unsigned long firstFrame, unsigned long frameCount, long blockIndex) noexcept
{
    state_.store(kLoading, std::memory_order_seq_cst);
    while (reading_.load(std::memory_order_seq_cst))
        std::this_thread::yield();
    // These fields are not atomic, so they change only once no reader can be using them.
    firstFrame_ = firstFrame;
    frameCount_ = frameCount;
    blockIndex_ = blockIndex;
}

void StreamBuffer::EndLoad(bool ok) noexcept
{
    if (!ok)
        blockIndex_ = -1;
    // The release store publishes the fields and samples written before it to a reader that sees
    // kLoaded.
    state_.store(ok ? kLoaded : kEmpty, std::memory_order_release);
}

} // namespace LAF
