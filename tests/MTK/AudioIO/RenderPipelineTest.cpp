#include "MTK/AudioIO/RenderPipeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Left and right tell the two hardware channels apart, so a swapped, shifted or silenced
// channel shows in the output.
class MixStage : public RenderPipeline::Stage {
public:
    void ProcessBlock(const float* hw1, const float* hw2, float* outL, float* outR, int frames) noexcept override
    {
        for (int i = 0; i < frames; ++i) {
            const float a = hw1[i], b = hw2[i];
            outL[i] = 0.5f * a + b;
            outR[i] = a - 2.0f * b;
        }
    }
};

float Ramp(int frame, int channel)
{
    return static_cast<float>(frame % 1000) * 0.001f + 0.25f * static_cast<float>(channel);
}

struct CardBlock {
    int frames;
    bool firstInputMissing;
    bool outputOverInput; // the card hands the same memory for input 1 and output 1
};

} // namespace

// Whatever path a block takes (straight through, or staged and ringed), every frame the card
// gives comes back processed, in place, none lost or repeated, with no added latency.
TEST(RenderPipeline, CardBlocksOfMultiplesOfFourComeBackProcessedWithoutDelay)
{
    const std::vector<CardBlock> blocks = {
        {128, false, false}, {128, false, true}, {64, true, false},   {4096, false, false},
        {4, false, true},    {256, true, true},  {132, false, false}, {128, false, false},
    };
    RenderPipeline pipeline;
    ASSERT_TRUE(pipeline.Prepare(RenderPipeline::kInternalRate, 128));
    EXPECT_EQ(pipeline.OutputLatencyFrames(), 0);
    MixStage stage;

    int frame = 0;
    for (const auto& block : blocks) {
        std::vector<float> in1(static_cast<size_t>(block.frames)), in2(in1.size()), out1(in1.size()), out2(in1.size());
        for (int i = 0; i < block.frames; ++i) {
            in1[static_cast<size_t>(i)] = Ramp(frame + i, 0);
            in2[static_cast<size_t>(i)] = Ramp(frame + i, 1);
        }
        float* outL = block.outputOverInput ? in1.data() : out1.data();
        const float* inputs[] = {block.firstInputMissing ? nullptr : in1.data(), in2.data()};
        float* outputs[] = {outL, out2.data()};
        pipeline.Render(inputs, 2, outputs, 2, block.frames, stage);

        for (int i = 0; i < block.frames; ++i) {
            const float a = block.firstInputMissing ? 0.0f : Ramp(frame + i, 0), b = Ramp(frame + i, 1);
            ASSERT_EQ(outL[i], 0.5f * a + b) << "block of " << block.frames << ", frame " << i;
            ASSERT_EQ(out2[static_cast<size_t>(i)], a - 2.0f * b) << "block of " << block.frames << ", frame " << i;
        }
        frame += block.frames;
    }
    EXPECT_EQ(pipeline.ShortfallFrames(), 0u);
}
