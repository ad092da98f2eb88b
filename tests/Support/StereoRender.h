#pragma once
// Runs a multichannel block (Process(const float** in, float** out, int n)) over whole
// signals in blocks, as the studio's mix calls its master effects: any number of input
// channels, two output channels written to separate buffers.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace TestSupport {

struct StereoSignal {
    std::vector<float> left;
    std::vector<float> right;
};

// Every input has the same length, a multiple of 4.
template <class Block>
StereoSignal RenderStereo(Block& block, const std::vector<std::vector<float>>& inputs, int blockSize = 128)
{
    const std::size_t frames = inputs.front().size();
    StereoSignal out{std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<const float*> in(inputs.size());
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(blockSize)) {
        const int n = static_cast<int>(std::min(frames - start, static_cast<std::size_t>(blockSize)));
        for (std::size_t ch = 0; ch < inputs.size(); ++ch)
            in[ch] = inputs[ch].data() + start;
        float* o[2] = {out.left.data() + start, out.right.data() + start};
        block.Process(in.data(), o, n);
    }
    return out;
}

// The same in place: the two channels are processed where they are.
template <class Block>
void ProcessStereoInPlace(Block& block, std::vector<float>& left, std::vector<float>& right, int blockSize = 128)
{
    for (std::size_t start = 0; start < left.size(); start += static_cast<std::size_t>(blockSize)) {
        const int n = static_cast<int>(std::min(left.size() - start, static_cast<std::size_t>(blockSize)));
        float* io[2] = {left.data() + start, right.data() + start};
        const float* in[2] = {io[0], io[1]};
        block.Process(in, io, n);
    }
}

} // namespace TestSupport
