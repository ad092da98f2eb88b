/*
 * Drives the master section with six input channels, the dry pair, the bus of send A and the bus
 * of send B, and checks what reaches its stereo output. The sends add their effects to the dry
 * mix, and the equaliser and the compressor act behind their own switches. Some tests call Process
 * themselves to control single blocks, the others render whole signals. State carries on from
 * block to block, which the tests of switching and of the gain reading depend on.
 */
#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoMasterFx_Module.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RenderStereo;

namespace {

constexpr int kBlock = 128;

// Initialises the module first, then gives it the block size and the sample rate, before a test
// sets parameters or sends audio. kBlock is also the frame count of the direct Process calls, so
// both have to change together.
std::unique_ptr<OctoMasterFx::Module> RunningMaster()
{
    auto master = std::make_unique<OctoMasterFx::Module>();
    master->Initialize();
    master->SetMaxBufferSize(kBlock);
    master->SetSampleRate(44100.0f);
    return master;
}

} // namespace

TEST(OctoMasterFx, WithEverythingOffTheOutputIsTheDryMix)
{
    auto master = RunningMaster();
    const auto dryL = TestSupport::WhiteNoise(0.5, 4096, 1), dryR = TestSupport::WhiteNoise(0.5, 4096, 2);
    const auto bus = TestSupport::WhiteNoise(0.5, 4096, 3);
    const auto out = RenderStereo(*master, {dryL, dryR, bus, bus, bus, bus});
    // The comparison is exact: noise on the four bus channels must leave no trace, not even a
    // rounding error, while the switches are off.
    EXPECT_EQ(out.left, dryL);
    EXPECT_EQ(out.right, dryR);
}

TEST(OctoMasterFx, ASendSwitchedOnBetweenBlocksIsHeardFromTheNextBlocksFirstFrame)
{
    auto master = RunningMaster();
    master->B.Effect(OctoTrack::Send::kStraight);
    master->B.SetBPM(120.0f);
    master->B.Mix(0.0f); // the straight delay at mix 0 passes its bus dry
    master->B.Output(0.5f);
    std::vector<float> dry(kBlock, 0.25f), bus(kBlock, 0.5f), silence(kBlock, 0.0f), left(kBlock), right(kBlock);
    dry[0] = -0.0f; // a cleared block added for a send that is off makes it +0
    const float* in[6] = {dry.data(), dry.data(), silence.data(), silence.data(), bus.data(), bus.data()};
    float* out[2] = {left.data(), right.data()};
    master->Process(in, out, kBlock);
    // The sign bit has to be asked for, because −0 and +0 compare equal.
    EXPECT_FALSE(std::signbit(right[0]));
    EXPECT_EQ(right[kBlock - 1], 0.25f);
    master->B.Active(true);
    master->Process(in, out, kBlock);
    // Frame 0 has no dry signal, so it holds the bus alone, 0.5 · 0.5 = 0.25; frame 1 adds the dry
    // 0.25 and gives 0.5. A fade-in or a delayed switch would fail here.
    EXPECT_EQ(right[0], 0.25f);
    EXPECT_EQ(right[1], 0.5f);
    EXPECT_EQ(left[1], 0.5f);
}

TEST(OctoMasterFx, EachSendAddsItsBusThroughItsEffect)
{
    auto master = RunningMaster();
    // Adjust is left alone, so the delay found below also depends on the send starting at the
    // eighth note.
    master->A.Effect(OctoTrack::Send::kTriplet);
    master->A.SetBPM(120.0f);
    master->A.Mix(1.0f);
    master->A.Active(true);
    master->B.Effect(OctoTrack::Send::kStraight);
    master->B.SetBPM(120.0f);
    master->B.Mix(0.0f); // the straight delay at mix 0 passes its bus dry
    master->B.Output(0.5f);
    master->B.Active(true);
    const auto silence = TestSupport::Constant(16384, 0.0f);
    const auto click = TestSupport::Impulse(16384);
    const auto out = RenderStereo(*master, {silence, silence, click, silence, silence, click});
    EXPECT_EQ(out.right[0], 0.5f); // send B, dry through its delay, at half output
    EXPECT_EQ(out.left[0], 0.0f);
    // The size check ends the scan when no echo comes, and the comparison below then fails instead
    // of reading past the end.
    size_t first = 1;
    while (first < out.left.size() && std::fabs(out.left[first]) < 1e-6f)
        ++first;
    // An eighth at 120 BPM lasts 0.25 s, and two thirds of it are 0.16667 s, or 7350 samples. The
    // click of send B is on the right only, so it cannot be taken for this echo.
    EXPECT_EQ(first, 7350u); // send A's triplet eighth at 120 BPM
}

TEST(OctoMasterFx, TheMasterEqIsAThreeBandBankReachedThroughItsBands)
{
    auto master = RunningMaster();
    ParametricEq::Stereo* band = nullptr;
    ASSERT_TRUE(master->GetMasterEq().GetBand(2, band));
    EXPECT_FALSE(master->GetMasterEq().GetBand(3, band));
    // Band 1 is fetched after the refused lookup, which may have changed the pointer, and the
    // assertion stops the test before a null pointer is used.
    ASSERT_TRUE(master->GetMasterEq().GetBand(1, band));
    band->F(1000.0f);
    band->Q(1.0f);
    band->Gain(6.0f);
    const auto sine = TestSupport::Sine(1000.0, 0.1, 22048);
    const auto silence = TestSupport::Constant(22048, 0.0f);
    auto out = RenderStereo(*master, {sine, sine, silence, silence, silence, silence});
    // The band already holds its 6 dB, so an exact match shows that the switch takes the whole
    // bank out of the path.
    EXPECT_EQ(out.left, sine); // inactive
    master->MasterEqActive(true);
    out = RenderStereo(*master, {sine, sine, silence, silence, silence, silence});
    const std::span<const float> tail(out.left.data() + 11024, 11024);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(tail, 1000.0) / 0.1), 6.0, 0.2);
}

TEST(OctoMasterFx, TheSmoothedGainReductionFallsAtOnceAndRecoversOverAboutThreeSeconds)
{
    auto master = RunningMaster();
    Compressor::Stereo& compressor = master->GetMasterCompressor();
    compressor.Attack(1.0f);
    compressor.Release(20.0f);
    compressor.Threshold(-20.0f);
    compressor.Compression(0.9f);
    master->MasterCompressorActive(true);
    const auto silence = TestSupport::Constant(kBlock, 0.0f);
    // Renders one block at a constant level and returns the reading after it. The module keeps its
    // state between calls, so repeated calls make one continuous signal.
    auto block = [&](float level) {
        const auto in = TestSupport::Constant(kBlock, level);
        RenderStereo(*master, {in, in, silence, silence, silence, silence}, kBlock);
        return master->GetMasterCompressorSmoothedGR();
    };
    // 0.01 is −40 dB, 20 dB below the threshold, so the gain has to stay at exactly 1.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(block(0.01f), 1.0f);
    // One block of a loud passage: the reading is the compressor's gain straight away.
    const float reduced = block(0.5f);
    EXPECT_NEAR(reduced, compressor.CurrentGain(), 1e-6);
    // The threshold of −20 dB is 0.1, and holding 0.5 there takes a gain of 0.2. Compression 0.9
    // mixes that with a tenth of unity gain: 0.1 + 0.9 · 0.2 = 0.28.
    EXPECT_NEAR(reduced, 0.1f + 0.9f * 0.1f / 0.5f, 0.01f);
    for (int i = 0; i < 344; ++i) // one second at the level
        block(0.5f);
    const float floor = master->GetMasterCompressorSmoothedGR();
    // Quiet again: the compressor's own gain is back within tens of milliseconds, the
    // reading climbs with 3 s to cover 90 % of the way.
    const int blocksPerSecond = 44100 / kBlock;
    float afterOne = 0.0f, afterThree = 0.0f;
    for (int i = 1; i <= 3 * blocksPerSecond; ++i) {
        const float gr = block(0.01f);
        if (i == blocksPerSecond)
            afterOne = gr;
        afterThree = gr;
    }
    // The share of the reduction still to recover, 1 at the floor and 0 at unity gain. If 90 % is
    // covered in 3 s, one second leaves 0.1^(1/3) = 0.46 and three leave 0.1, which the limits
    // below enclose.
    const auto left = [&](float gr) { return (1.0 - gr) / (1.0 - floor); };
    EXPECT_GT(left(afterOne), 0.4);
    EXPECT_LT(left(afterOne), 0.55);
    EXPECT_GT(left(afterThree), 0.07);
    EXPECT_LT(left(afterThree), 0.13);
    master->Reset();
    // The reading is not quite back at 1 after three seconds, so an exact 1 can only come from
    // Reset.
    EXPECT_EQ(master->GetMasterCompressorSmoothedGR(), 1.0f);
}

TEST(OctoMasterFx, ProcessesWithEverythingOnWithoutAllocating)
{
    auto master = RunningMaster();
    master->A.Effect(OctoTrack::Send::kHall);
    master->A.Active(true);
    master->B.Effect(OctoTrack::Send::kSine);
    master->B.Active(true);
    master->MasterEqActive(true);
    master->MasterCompressorActive(true);
    master->GetMasterCompressor().Threshold(-10.0f);
    std::vector<std::vector<float>> in;
    for (uint32_t ch = 0; ch < 6; ++ch)
        in.push_back(TestSupport::WhiteNoise(0.3, kBlock, ch + 1));
    const float* inputs[6] = {in[0].data(), in[1].data(), in[2].data(), in[3].data(), in[4].data(), in[5].data()};
    std::vector<float> outL(kBlock), outR(kBlock);
    float* out[2] = {outL.data(), outR.data()};
    // The counter comes after the settings and the buffers, whose own allocations would otherwise
    // be counted.
    TestSupport::AllocationCounter count;
    for (int i = 0; i < 8; ++i)
        master->Process(inputs, out, kBlock);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_TRUE(TestSupport::AllFinite(outL));
}
