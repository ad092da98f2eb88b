/*
 * Checks that the stereo delay acts as two independent mono delays that share level, dry level and
 * feedback but have their own times. RunningDelay sets the channels to different note values, so a
 * swapped or shared line would show. The mono module, tested separately, serves as the reference
 * for the full output.
 */
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Stereo.h"

#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek;

namespace {

std::unique_ptr<Delay::Stereo> RunningDelay()
{
    auto delay = std::make_unique<Delay::Stereo>();
    delay->Initialize();
    delay->SetMaxBufferSize(128);
    delay->SetSampleRate(44100.0f);
    delay->BPMSync(true);
    delay->DelayL(120.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    delay->DelayR(120.0f, TK::BPM::kEighth, TK::BPM::kTriplet);
    return delay;
}

} // namespace

TEST(DelayStereo, EachChannelEchoesAtItsOwnTime)
{
    auto delay = RunningDelay();
    delay->Level(1.0f);
    delay->LevelDry(0.0f);
    delay->Feedback(0.0f);
    const auto impulse = TestSupport::Impulse(30000);
    const auto out = TestSupport::RenderStereo(*delay, {impulse, impulse});
    EXPECT_EQ(EchoProbe::FirstAbove(out.left, 0), 22050); // a quarter note at 120 BPM
    EXPECT_EQ(EchoProbe::FirstAbove(out.right, 0), 7350); // a triplet eighth
}

TEST(DelayStereo, EachChannelIsThePlainDelayWithTheSharedSettings)
{
    auto delay = RunningDelay();
    delay->Level(0.8f);
    delay->LevelDry(0.6f);
    delay->Feedback(0.5f);
    TestSupport::RunningModel<Delay::Module> left(128), right(128);
    for (auto* m : {&*left, &*right}) {
        m->BPMSync(true);
        m->Level(0.8f);
        m->LevelDry(0.6f);
        m->Feedback(0.5f);
    }
    left->Delay(120.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    right->Delay(120.0f, TK::BPM::kEighth, TK::BPM::kTriplet);
    // The length passes the left echo at 22050 and four right repeats, the last at 29400.
    // Different noise per channel would expose crosstalk.
    const auto inL = TestSupport::WhiteNoise(0.5, 30720, 1), inR = TestSupport::WhiteNoise(0.5, 30720, 2);
    const auto out = TestSupport::RenderStereo(*delay, {inL, inR});
    EXPECT_EQ(out.left, left.Render(inL));
    EXPECT_EQ(out.right, right.Render(inR));
}

TEST(DelayStereo, ResetClearsBothLinesAndProcessAllocatesNothing)
{
    auto delay = RunningDelay();
    delay->Feedback(0.7f);
    const auto noise = TestSupport::WhiteNoise(0.5, 8192, 3);
    TestSupport::RenderStereo(*delay, {noise, noise});
    delay->Reset();
    // The silence must outlast the longer delay of 22050 samples, or noise left in the left line
    // might never be read out. A peak of exactly 0 also requires the filters to be cleared.
    std::vector<float> left(30000, 0.0f), right(30000, 0.0f);
    TestSupport::AllocationCounter count;
    TestSupport::ProcessStereoInPlace(*delay, left, right);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(TestSupport::Peak(left), 0.0);
    EXPECT_EQ(TestSupport::Peak(right), 0.0);
}
