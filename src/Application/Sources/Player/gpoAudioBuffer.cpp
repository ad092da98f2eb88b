/*
 * Keeps the channel pointers of the view in step with the storage behind them. Every change of
 * storage goes through Allocate, which either keeps the arrays or frees and replaces them.
 */
#include "Application/Sources/Player/gpoAudioBuffer.h"

#include <algorithm>

void gpoAudioBuffer::Allocate(int framesWanted, int channelsWanted)
{
    channelsWanted = std::min(channelsWanted, 2);
    framesWanted = std::max(framesWanted, 0);
    // Kept storage also keeps its old samples; only new arrays start as zeros. Replacing them
    // leaves pointers copied earlier dangling.
    if (channelsWanted == channels && heldFrames_ >= framesWanted && (channels < 1 || storage_[0]))
        return;
    const int32_t keepFrames = frames;
    Free();
    frames = keepFrames;
    channels = std::max(channelsWanted, 0);
    for (int c = 0; c < channels; ++c) {
        storage_[c] = std::make_unique<float[]>(static_cast<std::size_t>(framesWanted)); // zero-filled
        data[c] = storage_[c].get();
    }
    heldFrames_ = channels > 0 ? framesWanted : 0;
}

void gpoAudioBuffer::AllocateAndUse(int framesWanted, int channelsWanted)
{
    Allocate(framesWanted, channelsWanted);
    frames = std::max(framesWanted, 0);
}

void gpoAudioBuffer::Free()
{
    for (auto& s : storage_)
        s.reset();
    data[0] = data[1] = nullptr;
    channels = 0;
    heldFrames_ = 0;
}
