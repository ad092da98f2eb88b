/*
 * Puts single sends through their eight effects: three reverbs, two choruses and three delays. One
 * Adjust control serves them all, as decay for the reverbs, depth for the choruses and note value
 * for the delays, so each family has its own probe: an impulse for the frequency response or the
 * echo time, a ramp for the sweep of a chorus. Further tests cover the gains, the switch and the
 * change of effect.
 */
#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoTrack_Send.h"

#include "Dorvek/FX/TWMO/Chorus/DelayTrace.h"
#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Dorvek/FX/TWMO/Reverb/ImpulseResponseGain.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Vorn::Dorvek::FX::TWMO;
using OctoTrack::Send;
using TestSupport::RenderStereo;

namespace {

// Prepares the send before any setting, chooses the effect before its mix and adjust, and switches
// it on last. The tempo is left at its starting value, so a test that needs another one has to set
// it.
std::unique_ptr<Send> ActiveSend(Send::EffectID effect, float mix, float adjust)
{
    auto send = std::make_unique<Send>();
    send->Initialize();
    send->SetMaxBufferSize(128);
    send->SetSampleRate(44100.0f);
    send->Effect(effect);
    send->Mix(mix);
    send->Adjust(adjust);
    send->Active(true);
    return send;
}

} // namespace

TEST(OctoTrackSend, NamesTheEffectsInIdOrder)
{
    const std::string expected[] = {"Room", "Hall", "Plate", "Sine", "Triangle", "Straight", "Triplet", "Dotted"};
    // The table is indexed by effect id, so a name out of place would label the wrong effect. The
    // std::string on the expected side makes this a comparison of text even if the table holds
    // plain pointers.
    for (int i = 0; i < Send::kEffects; ++i)
        EXPECT_EQ(OctoTrack::cMasterSendFxNames[i], expected[i]) << i;
}

TEST(OctoTrackSend, InactiveOutputsSilence)
{
    auto send = ActiveSend(Send::kRoom, 0.5f, 0.5f);
    send->Active(false);
    const auto noise = TestSupport::WhiteNoise(0.5, 1024, 1);
    const auto out = RenderStereo(*send, {noise, noise});
    EXPECT_EQ(TestSupport::Peak(out.left), 0.0);
    EXPECT_EQ(TestSupport::Peak(out.right), 0.0);
}

TEST(OctoTrackSend, TheReverbsSetTheirColourCorner)
{
    // Fully wet, the reverb's magnitude is its high-pass times its colour low-pass, whose
    // Q of 0.7 puts its corner at −3.1 dB; the impulse response is read until it has died.
    struct Case {
        Send::EffectID effect;
        double cornerHz;
        double seconds; // 1.5 times the decay at adjust 0
    };
    // The lengths stand for decays of 0.6, 4 and 8 seconds at adjust 0. A shorter render would cut
    // the tail off and falsify the measured response.
    const Case cases[] = {{Send::kRoom, 2000.0, 0.9}, {Send::kHall, 20000.0, 6.0}, {Send::kPlate, 4250.0, 12.0}};
    const double corner = 20.0 * std::log10(0.7);
    for (const Case& k : cases) {
        auto send = ActiveSend(k.effect, 1.0f, 0.0f);
        // The mask rounds the length down to a multiple of four: 0.9 s are 39690 samples, which
        // become 39688.
        const auto impulse = TestSupport::Impulse(static_cast<int>(k.seconds * 44100.0) & ~3);
        const auto out = RenderStereo(*send, {impulse, impulse});
        EXPECT_NEAR(ImpulseResponseGain::GainDbAt(out.left, k.cornerHz), corner, 0.25) << k.effect;
        EXPECT_NEAR(ImpulseResponseGain::GainDbAt(out.right, k.cornerHz), corner, 0.25) << k.effect;
        // An octave below the corner the low-pass has hardly begun to fall, so this tells a corner
        // in the right place from a reverb that is merely too quiet.
        EXPECT_NEAR(ImpulseResponseGain::GainDbAt(out.left, k.cornerHz / 2.0), 0.0, 0.5) << k.effect;
    }
}

TEST(OctoTrackSend, TheChorusesSweepAtTheirFixedRates)
{
    // Mix 1 gives the chorus a wet share of 1; adjust 1 the full depth.
    struct Case {
        Send::EffectID effect;
        double hz;
        int seconds;
    };
    // The lengths hold at least two sweeps each: 11 s at 0.19482 Hz make 2.1 and 2 s at 2.25 Hz
    // make 4.5.
    const Case cases[] = {{Send::kSine, 0.19482, 11}, {Send::kTriangle, 2.25, 2}};
    const double trim = std::pow(10.0, 2.0 / 20.0);
    for (const Case& k : cases) {
        auto send = ActiveSend(k.effect, 1.0f, 1.0f);
        // On a ramp, a delayed sample falls short by an amount proportional to its delay, so the
        // output traces the sweep. Reading the delay back needs the output gain, here the 2 dB
        // trim, a factor of 1.259.
        const auto ramp = DelayTrace::Ramp(k.seconds * 44100);
        const auto out = RenderStereo(*send, {ramp, ramp});
        EXPECT_NEAR(DelayTrace::FrequencyHz(DelayTrace::FromOutput(out.left, trim, 883)), k.hz, 0.005 * k.hz)
            << k.effect;
    }
}

TEST(OctoTrackSend, TheTripletDelayAtHalfAdjustEchoesATripletEighthLater)
{
    auto send = ActiveSend(Send::kTriplet, 1.0f, 0.5f);
    send->SetBPM(120.0f);
    const auto impulse = TestSupport::Impulse(16384);
    const auto out = RenderStereo(*send, {impulse, impulse});
    // 2/3 of an eighth note at 120 BPM: 0.1667 s, 7350 samples; mix 1 leaves no dry path.
    EXPECT_EQ(EchoProbe::FirstAbove(out.left, 0), 7350);
    EXPECT_EQ(EchoProbe::FirstAbove(out.right, 0), 7350);
    // The echo is low-passed, so it is spread and lower than the click; the second one,
    // fed back at 0.25, follows a delay later.
    EXPECT_LT(TestSupport::Peak(std::span<const float>(out.left).subspan(7350, 200)), 0.5);
    // Two delays make 14700 samples, so the second echo may not start sooner. The search begins
    // 200 samples after the first echo to step over its spread.
    EXPECT_GT(EchoProbe::FirstAbove(out.left, 7350 + 200), 14699);
}

TEST(OctoTrackSend, AdjustPicksTheNoteValueAndTheTupletItsLength)
{
    struct Case {
        Send::EffectID effect;
        float adjust;
        long samples; // at 120 BPM
    };
    // A quarter at 120 BPM is 22050 samples, a sixteenth 5512.5 and a thirty-second 2756.25; the
    // dotted sixteenth is 1.5 · 5512.5 = 8268.75. These fractions are why the check allows one
    // sample either way.
    const Case cases[] = {
        {Send::kStraight, 0.0f, 2756},   // thirty-second note
        {Send::kStraight, 0.25f, 5512},  // sixteenth
        {Send::kStraight, 0.75f, 22050}, // quarter
        {Send::kDotted, 0.4f, 8268},     // dotted sixteenth
        {Send::kStraight, 1.0f, 44099},  // a half note is beyond the one-second line
    };
    for (const Case& k : cases) {
        // SetBPM is not called, so the expected lengths rely on the send starting at 120 BPM.
        auto send = ActiveSend(k.effect, 1.0f, k.adjust);
        // 45056 samples reach past the longest delay, 44099, so its echo still falls inside the
        // render.
        const auto impulse = TestSupport::Impulse(45056);
        const auto out = RenderStereo(*send, {impulse, impulse});
        EXPECT_NEAR(static_cast<double>(EchoProbe::FirstAbove(out.left, 0)), static_cast<double>(k.samples), 1)
            << k.effect << " " << k.adjust;
    }
}

TEST(OctoTrackSend, SwitchingTheEffectClearsTheTail)
{
    auto send = ActiveSend(Send::kRoom, 1.0f, 1.0f);
    // This twin hears the same noise but keeps its effect. Without it, silence after the switch
    // could also mean that the room had no tail to clear.
    auto kept = ActiveSend(Send::kRoom, 1.0f, 1.0f);
    const auto noise = TestSupport::WhiteNoise(0.5, 8192, 2);
    RenderStereo(*send, {noise, noise});
    RenderStereo(*kept, {noise, noise});
    send->Effect(Send::kHall);
    const auto silence = TestSupport::Constant(8192, 0.0f);
    const auto out = RenderStereo(*send, {silence, silence});
    EXPECT_EQ(TestSupport::Peak(out.left), 0.0);
    EXPECT_EQ(TestSupport::Peak(out.right), 0.0);
    EXPECT_GT(TestSupport::Peak(RenderStereo(*kept, {silence, silence}).left), 0.01); // a tail was there
}

TEST(OctoTrackSend, InputAndOutputGainsBothScaleTheResult)
{
    auto send = ActiveSend(Send::kStraight, 0.0f, 0.5f); // dry only: (1 − 0)²
    send->Input(0.5f);
    send->Output(0.8f);
    const auto noise = TestSupport::WhiteNoise(0.5, 1024, 3);
    const auto out = RenderStereo(*send, {noise, noise});
    // Input 0.5 times output 0.8 leaves 0.4 of each sample; ignoring either gain would give 0.8 or
    // 0.5.
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR(out.left[i], noise[i] * 0.4f, 1e-7) << i;
}

TEST(OctoTrackSend, ProcessesEveryEffectWithoutAllocating)
{
    for (int effect = 0; effect < Send::kEffects; ++effect) {
        auto send = ActiveSend(static_cast<Send::EffectID>(effect), 0.5f, 0.5f);
        auto left = TestSupport::WhiteNoise(0.5, 128, 1), right = TestSupport::WhiteNoise(0.5, 128, 2);
        const float* in[2] = {left.data(), right.data()};
        std::vector<float> outL(128), outR(128);
        float* out[2] = {outL.data(), outR.data()};
        // Made anew for each effect and after its setup, so the count covers just the first block.
        // An effect that put off an allocation until Process would be caught here.
        TestSupport::AllocationCounter count;
        send->Process(in, out, 128);
        EXPECT_EQ(count.Allocations(), 0u) << effect;
    }
}
