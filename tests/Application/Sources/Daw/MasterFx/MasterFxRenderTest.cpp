// The render side of the master effects: changes arrive at the start of the next block,
// processing allocates nothing, an eight-track master with every switch off passes its main
// pair untouched, and nothing is heard before the module exists.

#include "Application/Sources/Daw/MasterFx/MasterFxTestSupport.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/AllocationCounter.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using Vorn::DAW::Project;

namespace {

constexpr int kBlock = 128;

// One block of six input channels and two outputs.
struct Block {
    std::vector<std::vector<float>> in;
    std::vector<float> left = std::vector<float>(kBlock), right = std::vector<float>(kBlock);

    // Each channel has its own noise, so a swapped or mixed channel would show in the output. The
    // seeds 1, 7 and 13 used below are six apart, so their blocks share no channel seed.
    explicit Block(uint32_t seed)
    {
        for (uint32_t ch = 0; ch < 6; ++ch)
            in.push_back(TestSupport::WhiteNoise(0.5, kBlock, seed + ch));
    }
    // The pointer arrays live on the stack and the sample buffers are reused, so a run adds no
    // allocation of its own to those counted in the last test. Repeated runs play the same input
    // again.
    void Run(MasterFxWrapper& adapter)
    {
        const float* inputs[6];
        for (std::size_t ch = 0; ch < 6; ++ch)
            inputs[ch] = in[ch].data();
        float* outputs[2] = {left.data(), right.data()};
        adapter.DspProcess(inputs, outputs, kBlock);
    }
};

class MasterFxRender : public ::testing::Test {
protected:
    // The order of declaration matters: the project needs the folder, and the wrappers need the
    // project and the defaults. Destruction runs in reverse, so the wrappers go first.
    TestSupport::TempFolder folder_;
    std::unique_ptr<Project> project_ = MasterFxTest::NewProject(folder_ / "song.daw");
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    OctoTrack::OctoWrapper octo_{MasterFxTest::MasterItem(*project_), *defaults_};
    QuattroTrack::QuattroWrapper quattro_{MasterFxTest::MasterItem(*project_)};
};

} // namespace

TEST_F(MasterFxRender, AChangeIsHeardFromTheNextBlock)
{
    octo_.Initialize();
    octo_.ApplyDefaults();
    // Compressor on with no compression: the factory make-up gain of +6 dB alone.
    octo_.SetParameter(27, 1.0f);
    octo_.SetParameter(28, 0.0f);
    Block block(1);
    block.Run(octo_);
    // 6 dB is a factor of 10^(6/20), about 1.995. The loop starts at sample 0, so the full gain
    // must be there from the first sample of the block, without a ramp.
    const float makeUp = std::pow(10.0f, 6.0f / 20.0f);
    for (int i = 0; i < kBlock; ++i)
        ASSERT_NEAR(block.left[static_cast<std::size_t>(i)], makeUp * block.in[0][static_cast<std::size_t>(i)], 1e-6f)
            << i;

    octo_.SetParameter(31, 0.5f); // make-up 0 dB
    block.Run(octo_);
    // At 0 dB the factor is exactly 1, so the samples are compared for equality, without the
    // tolerance used above.
    EXPECT_EQ(block.left, block.in[0]);
    EXPECT_EQ(block.right, block.in[1]);
}

TEST_F(MasterFxRender, EightTrackKindWithEverySwitchOffPassesItsMainPairExactly)
{
    octo_.Initialize();
    octo_.ApplyDefaults();
    for (uint32_t seed : {1u, 7u, 13u}) {
        Block block(seed);
        block.Run(octo_);
        EXPECT_EQ(block.left, block.in[0]);
        EXPECT_EQ(block.right, block.in[1]);
    }
}

TEST_F(MasterFxRender, BeforeInitializeBothKindsAreSilent)
{
    // The casts give the list one element type, since the two wrappers are different classes.
    for (MasterFxWrapper* adapter : {static_cast<MasterFxWrapper*>(&octo_), static_cast<MasterFxWrapper*>(&quattro_)}) {
        adapter->ApplyDefaults();
        Block block(3);
        block.Run(*adapter);
        EXPECT_EQ(block.left, std::vector<float>(kBlock, 0.0f));
        EXPECT_EQ(block.right, std::vector<float>(kBlock, 0.0f));
        // The meter rests at 1, a gain factor that means no reduction, and not at 0.
        EXPECT_FLOAT_EQ(adapter->GetMeterCompressorGR(), 1.0f);
    }
}

TEST_F(MasterFxRender, ProcessingAndTakingUpChangesAllocateNothing)
{
    struct Case {
        MasterFxWrapper& adapter;
        std::vector<std::pair<int, float>> changes;
    };
    const Case cases[] = {
        {quattro_, {{4, 1.0f}, {5, 0.8f}, {8, 1.0f}, {9, 0.9f}, {12, 1.0f}, {13, 0.6f}}},
        {octo_, {{5, 1.0f}, {10, 3.0f / 7.0f}, {11, 1.0f}, {16, 1.0f}, {17, 1.0f}, {19, 0.8f}, {27, 1.0f}, {29, 0.1f}}},
    };
    for (const auto& c : cases) {
        c.adapter.Initialize();
        c.adapter.ApplyDefaults();
        Block block(5);
        // This block takes up the defaults before counting starts, so what is counted later
        // belongs to the changes and to steady processing.
        block.Run(c.adapter); // the defaults
        for (const auto& [index, position] : c.changes)
            c.adapter.SetParameter(index, position);
        c.adapter.SetBPM(97.0f);
        // The counter starts after the setters, so allocations on the side that makes the changes
        // do not count. The first of the eight blocks takes up the waiting parameters and the
        // tempo; the rest process with them in place.
        TestSupport::AllocationCounter count;
        for (int i = 0; i < 8; ++i)
            block.Run(c.adapter);
        EXPECT_EQ(count.Allocations(), 0u) << c.adapter.IsOctoTrack();
    }
}
