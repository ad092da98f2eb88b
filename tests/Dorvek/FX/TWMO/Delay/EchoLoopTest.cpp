#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_EchoLoop.h"

#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vorn::Dorvek;

namespace {

// One echo loop: a line with room for 800 samples, a low-pass echo filter, feedback near runaway.
struct Loop {
    explicit Loop(int delay)
    {
        line.Initialize(800);
        line.Delay(delay);
        line.Reset();
        float b[3], a[2];
        TK::Filter::MakeRBJLowPass(b, a, 1.0f, 2300.0f, 0.8f, 44100.0f);
        filter.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    }
    void Run(const float* in, float* out, int n)
    {
        FX::TWMO::Delay::ProcessEchoLoop(in, out, n, line, filter, feedback, {0.97f, 0.8f, 0.9f, 3.0f});
    }
    TK::DelayLine line;
    TK::Filter::FilterOrder2 filter;
    float feedback = 0.0f;
};

} // namespace

// The loop closes sample by sample: whatever the block and the delay (shorter or longer than
// the block, across the line's wrap), the echoes are those of one sample at a time, bit for
// bit, also where the loud input drives the written samples into their limit.
TEST(DelayEchoLoop, BlocksGiveTheSamplesOfOneSampleAtATime)
{
    const auto in = TestSupport::WhiteNoise(2.5, 4000, 9);
    for (int delay : {0, 1, 5, 127, 128, 129, 700}) {
        for (int block : {1, 64, 128, 333}) {
            Loop bySample(delay), byBlock(delay);
            std::vector<float> want(in.size()), got(in.size());
            for (std::size_t i = 0; i < in.size(); ++i)
                bySample.Run(&in[i], &want[i], 1);
            for (std::size_t at = 0; at < in.size(); at += static_cast<std::size_t>(block)) {
                const int n = std::min(block, static_cast<int>(in.size() - at));
                std::copy_n(in.begin() + static_cast<long>(at), n, got.begin() + static_cast<long>(at));
                byBlock.Run(&got[at], &got[at], n); // in place, as the modules run it
            }
            for (std::size_t i = 0; i < in.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << "delay " << delay << " block " << block << " sample " << i;
        }
    }
}
