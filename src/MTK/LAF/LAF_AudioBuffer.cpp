/*
 * Replaces both channel arrays together when more room is needed, so sample pointers taken before
 * a growth are invalid after it.
 */
#include "MTK/LAF/LAF_AudioBuffer.h"

namespace LAF {

void AudioBuffer::AllocateMaxFrames(unsigned long frames)
{
    if (allocated_ && static_cast<long>(frames) <= maxFrames_)
        return;
    left_ = std::make_unique_for_overwrite<float[]>(frames);
    right_ = std::make_unique_for_overwrite<float[]>(frames);
    channels_[0] = left_.get();
    channels_[1] = right_.get();
    maxFrames_ = static_cast<long>(frames);
    allocated_ = true;
}

} // namespace LAF
