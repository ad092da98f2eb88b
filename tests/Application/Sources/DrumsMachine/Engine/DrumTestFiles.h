#pragma once
// Groove files the drum engine's tests write for themselves: 32-bit float WAV, so every
// sample reads back exactly and a frame's value tells which frame of the file it is.

#include <string>
#include <vector>

#include "MTK/LAF/AudioFileFixtures.h"

namespace DrumTest {

// Frame i of a marked file: distinct for every frame below 50,000, exact in float.
inline float Mark(int i) { return static_cast<float>(i % 50000 + 1) / 65536.0f; }

// Left = Mark(i + first), right = -Mark(i + first).
inline bool WriteMarked(const std::string& path, int frames, int first = 0)
{
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[static_cast<size_t>(i)] = Mark(i + first);
        right[static_cast<size_t>(i)] = -Mark(i + first);
    }
    return LAFTest::WriteWav(path, {left, right}, 44100.0, 32);
}

// The gain a part gives its frame k of length frames: in over 10 frames, out over the last 10.
inline float Edge(int k, int length)
{
    if (k <= 10)
        return static_cast<float>(k) / 10.0f;
    if (k >= length - 10)
        return static_cast<float>(length - k) / 10.0f;
    return 1.0f;
}

struct Block {
    std::vector<float> left, right;
    float* channels[2];
    explicit Block(int frames, float fill = 0.0f)
        : left(static_cast<size_t>(frames), fill),
          right(static_cast<size_t>(frames), fill), channels{left.data(), right.data()}
    {
    }
    int size() const { return static_cast<int>(left.size()); }
};

} // namespace DrumTest
