/*
 * Moves pointers or samples between planar views. Splitting a block means copying its references,
 * then setting the frame count, copying samples and advancing the pointers for each part.
 */
#include "Application/Sources/Player/gpoAudioData.h"

#include <algorithm>
#include <cstring>

namespace {
// A mono source feeds every channel of a wider view.
const float* SourceChannel(const gpoAudioData& src, int c)
{
    // With a mono source, channel 1 is limited to index 0, so both sides get the same samples.
    return src.data[std::min(c, std::max(src.channels - 1, 0))];
}
} // namespace

void gpoAudioData::CopyReferences(const gpoAudioData& other)
{
    data[0] = other.data[0];
    data[1] = other.data[1];
    frames = other.frames;
    position = other.position;
    channels = other.channels;
}

void gpoAudioData::IncrementReferences(int n)
{
    // Only the pointers move; frames and position stay for the caller to update.
    for (int c = 0; c < channels && c < 2; ++c)
        data[c] += n;
}

void gpoAudioData::CopyData(const gpoAudioData& src) { CopyData(src, 0, src.frames); }

void gpoAudioData::CopyData(const gpoAudioData& src, int index, int count)
{
    if (count <= 0)
        return;
    // memmove allows source and destination to overlap.
    for (int c = 0; c < channels && c < 2; ++c)
        std::memmove(data[c], SourceChannel(src, c) + index, sizeof(float) * static_cast<std::size_t>(count));
}

void gpoAudioData::Silence()
{
    for (int c = 0; c < channels && c < 2; ++c)
        if (frames > 0)
            std::fill(data[c], data[c] + frames, 0.0f);
}
