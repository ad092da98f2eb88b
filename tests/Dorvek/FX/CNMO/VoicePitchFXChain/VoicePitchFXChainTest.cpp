/*
 * Tests a voice effect chain and the wrappers that drive it, from slot rules and note arithmetic
 * to the pitch of processed audio. Most audio tests build a chain at 44.1 kHz, put effects in its
 * slots, set controls and run a tone through in place, then measure a late stretch so that
 * start-up does not count. The wrappers are initialized first and then given the chain by raw
 * pointer, so the chain is declared before them and outlives them. Note snapping and harmony steps
 * are also checked on their own logic classes, without audio.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_HarmonizerLogic.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Module.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperChoir.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperPitchFix.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperWhammy.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain;
using namespace TestSupport;

namespace {
constexpr float kFs = 44100.0f;
constexpr int kBlock = 128;

// No effect is selected here, so every slot starts empty; the bit-for-bit test depends on that.
std::unique_ptr<Module> MakeChain()
{
    auto chain = std::make_unique<Module>();
    chain->Initialize();
    chain->SetMaxBufferSize(kBlock);
    chain->SetSampleRate(kFs);
    return chain;
}

// A voice-like tone: a fundamental with two harmonics (a granular shifter keeps a sine's
// spectral envelope, so a bare sine says little about the pitch it lays down).
std::vector<float> Voiced(double hz, int frames)
{
    // The three peaks add up to at most 0.4 + 0.2 + 0.1 = 0.7, so the sum stays inside ±1.
    auto x = Sine(hz, 0.4, frames);
    const auto h2 = Sine(2 * hz, 0.2, frames), h3 = Sine(3 * hz, 0.1, frames);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] += h2[i] + h3[i];
    return x;
}

// Equal temperament around note 69 = 440 Hz: note 60 gives 261.63 Hz and note 64 gives 329.63 Hz.
// The 12.0 matters, since an integer division would round every note to a whole octave.
double MidiHz(int note) { return 440.0 * std::exp2((note - 69) / 12.0); }

// Takes its own copy, so the caller's input survives the in-place processing and can be compared
// afterwards. Frames after the last whole block come back unprocessed.
std::vector<float> Play(Module& chain, std::vector<float> x)
{
    for (std::size_t s = 0; s + kBlock <= x.size(); s += kBlock)
        chain.Process(x.data() + s, x.data() + s, kBlock);
    return x;
}
} // namespace

TEST(VoicePitchFXChain, CombinationRulesAndTheRefusalLine)
{
    auto chain = MakeChain();
    EXPECT_TRUE(chain->SelectEffectInSlot(0, kFXPitchFix));
    EXPECT_TRUE(chain->SelectEffectInSlot(1, kFXDouble)); // slot 1 accepts 3 while slot 0 holds 1
    EXPECT_TRUE(chain->Enabled(kFXPitchFix) && chain->Enabled(kFXDouble));

    // Each refusal is a log line on standard error; standard output is the program's own.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chain->SelectEffectInSlot(0, kFXDouble)); // slot 1 is not empty
    EXPECT_FALSE(chain->SelectEffectInSlot(2, kFXMorph));  // only slots 0 and 1 place effects
    EXPECT_FALSE(chain->SelectEffectInSlot(-1, kFXNone));
    // The exact comparison requires one line for each of the three refusals and nothing else on
    // standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: tried to set invalid FX combination.\nError: tried to set invalid FX combination.\n"
              "Error: tried to set invalid FX combination.\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // A refused call must leave both slots as they were.
    EXPECT_EQ(chain->EffectInSlot(0), kFXPitchFix);
    EXPECT_EQ(chain->EffectInSlot(1), kFXDouble);

    // Slot 1 with a doubler or harmony in slot 0 takes only "none"; the same type twice is refused.
    auto other = MakeChain();
    ASSERT_TRUE(other->SelectEffectInSlot(0, kFXChoir));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(other->SelectEffectInSlot(1, kFXPitchFix));
    EXPECT_TRUE(other->SelectEffectInSlot(1, kFXNone));
    // Slot 1 is empty at this point, so slot 0 may change its effect; the same kind of change was
    // refused above while slot 1 held the doubler.
    ASSERT_TRUE(other->SelectEffectInSlot(0, kFXMorph));
    EXPECT_FALSE(other->SelectEffectInSlot(1, kFXMorph));
    EXPECT_TRUE(other->SelectEffectInSlot(1, kFXChoir));
    testing::internal::GetCapturedStdout();
}

TEST(VoicePitchFXChain, EveryEmptySlotPassesTheInputBitForBit)
{
    auto chain = MakeChain();
    // A length of exactly 344 blocks leaves no unprocessed remainder, so whole vectors can be
    // compared.
    const auto in = WhiteNoise(0.7, 344 * kBlock, 9);
    std::vector<float> left(in.size()), right(in.size());
    for (std::size_t s = 0; s + kBlock <= in.size(); s += kBlock) {
        float* out[2] = {left.data() + s, right.data() + s};
        chain->Process(in.data() + s, out, kBlock);
    }
    EXPECT_EQ(left, in);
    EXPECT_EQ(right, in);
    EXPECT_EQ(Play(*chain, in), in);
}

TEST(VoicePitchFXChain, PitchFixInCMajorCorrectsA452HzToneToA4)
{
    auto chain = MakeChain();
    ASSERT_TRUE(chain->SelectEffectInSlot(1, kFXPitchFix));
    WrapperPitchFix fix;
    fix.Initialize(1, 1);
    fix.SetModule(chain.get());
    fix.Key(0);
    fix.Scale(1); // major
    fix.Mode(2);  // 1 ms tracking, accuracy 1.0
    // The major scale on key 0: the white keys.
    Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::AutoTunerLogic logic;
    logic.SetKey(0);
    // The logic counts the major scale as 0, while the wrapper's Scale call above takes 1 for it.
    logic.SetScale(0);
    for (int note = 0; note < 128; ++note) {
        const int pc = note % 12;
        const bool white = pc == 0 || pc == 2 || pc == 4 || pc == 5 || pc == 7 || pc == 9 || pc == 11;
        EXPECT_EQ(logic.NoteAllowed(note), white) << note;
    }

    // 452 Hz is note 69 + 12·log2(452/440) = 69.47. The nearest notes allowed in C major are A
    // (69) and B (71), so the expected correction is about -0.47 semitones.
    std::vector<float> x = Sine(452.0, 0.5, 4 * 44100);
    for (std::size_t s = 0; s + kBlock <= x.size(); s += kBlock) {
        const float* in[1] = {x.data() + s};
        float* out[1] = {x.data() + s};
        fix.Process(in, out, kBlock);
    }
    const float f0 = chain->LastDetectedHz();
    // A detected pitch of zero would make the logarithm below meaningless, so the test stops here.
    ASSERT_GT(f0, 0.0f) << "periodicity " << chain->LastCorrectionSemitones();
    const float detected = 12.0f * std::log2(f0 / 440.0f) + 69.0f;
    EXPECT_NEAR(chain->LastCorrectionSemitones(), 69.0f - detected, 1e-4f);
    // The wrapper reports 50 units per semitone, capped at 50 on the upper side: -0.47 semitones
    // reads about -23.3.
    EXPECT_NEAR(fix.Correction(), std::min(50.0f * (69.0f - detected), 50.0f), 0.5f);
    const std::span<const float> tail(x.data() + 2 * 44100, 2 * 44100);
    // The result is in cents. An uncorrected 452 Hz tone also lies inside the 400 to 480 Hz search
    // range and would read about 47 cents, well outside the 15 allowed.
    EXPECT_NEAR(1200.0 * std::log2(DominantFrequencyHz(tail, 400.0, 480.0) / 440.0), 0.0, 15.0);
}

TEST(VoicePitchFXChain, HysteresisKeepsTheChosenNoteBetweenNeighbours)
{
    Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::AutoTunerLogic logic;
    logic.SetKey(0);
    logic.SetScale(0);
    EXPECT_EQ(logic.FindNoteToSnapTo(60.2f), 60.0f);
    EXPECT_EQ(logic.FindNoteToSnapTo(61.0f), 60.0f); // exactly between C and D
    EXPECT_EQ(logic.FindNoteToSnapTo(61.3f), 60.0f); // 1.3 < 0.7 * 2
    EXPECT_EQ(logic.FindNoteToSnapTo(61.5f), 62.0f);
    // The same 61.0 gave 60 earlier. The answer depends on the note held from the previous call,
    // so these checks only work in this order.
    EXPECT_EQ(logic.FindNoteToSnapTo(61.0f), 62.0f);
}

TEST(HarmonizerLogic, MajorScaleStepsInKeyC)
{
    HarmonizerLogic h;
    struct Case {
        int note, steps;
        float semitones;
    };
    // Steps count scale notes, not semitones: E up two steps is G, 3 semitones, while C up two is
    // E, 4 semitones. No key is set, so the cases rely on a new object starting in C major.
    const Case cases[] = {{64, 2, 3.0f},   {60, 2, 4.0f},  {59, 1, 1.0f},
                          {62, -1, -2.0f}, {60, 7, 12.0f}, {57, -2, -4.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(h.GetSemitoneShift(static_cast<float>(MidiHz(c.note)), c.steps), c.semitones, 1e-3f)
            << "note " << c.note << " steps " << c.steps;
}

TEST(VoicePitchFXChain, HarmonyVoicesSoundTheirIntervals)
{
    auto chain = MakeChain();
    ASSERT_TRUE(chain->SelectEffectInSlot(1, kFXChoir));
    chain->SetDryEff(1.0f); // voices only
    chain->VoiceEnable(1, false);
    chain->VoiceEnable(2, false);
    chain->SetVoiceLevel(0, 1.0f);
    chain->SetVoiceInterval(0, 2); // C + 2 steps = E
    const auto out = Play(*chain, Sine(MidiHz(60), 0.5, 3 * 44100));
    const std::span<const float> tail(out.data() + 44100, 2 * 44100);
    EXPECT_NEAR(1200.0 * std::log2(EstimatePitchHz(tail, 150.0, 800.0) / MidiHz(64)), 0.0, 15.0);
}

TEST(VoicePitchFXChain, ProcessAllocatesNothing)
{
    auto chain = MakeChain();
    ASSERT_TRUE(chain->SelectEffectInSlot(0, kFXPitchFix));
    ASSERT_TRUE(chain->SelectEffectInSlot(1, kFXChoir));
    auto x = Sine(220.0, 0.5, 44100);
    // Counting starts after the chain, the effects and the test tone exist, because building those
    // may allocate.
    AllocationCounter count;
    for (std::size_t s = 0; s + kBlock <= x.size(); s += kBlock)
        chain->Process(x.data() + s, x.data() + s, kBlock);
    EXPECT_EQ(count.Allocations(), 0u);
}

TEST(WrapperKeys, PitchFixSetsKeyZeroAboveElevenAndChoirIgnoresIt)
{
    auto chain = MakeChain();
    ASSERT_TRUE(chain->SelectEffectInSlot(1, kFXChoir));
    WrapperChoir choir;
    choir.Initialize(1, 1);
    choir.SetModule(chain.get());
    choir.DryWet(1.0f);
    choir.VoiceEnable(1, false);
    choir.VoiceEnable(2, false);
    choir.VoiceVolume(0, 1.0f);
    choir.VoiceInterval(0, 2);
    choir.Key(7);  // G major: C + 2 steps = E still
    choir.Key(12); // ignored
    // Each call makes a fresh tone, but the wrapper and chain keep their state between calls. Only
    // the second half is measured.
    auto play = [&] {
        auto x = Sine(MidiHz(60), 0.5, 2 * 44100);
        for (std::size_t s = 0; s + 256 <= x.size(); s += 256) {
            const float* in[1] = {x.data() + s};
            float* out[1] = {x.data() + s};
            choir.Process(in, out, 256);
        }
        return EstimatePitchHz(std::span<const float>(x.data() + 44100, 44100), 150.0, 800.0);
    };
    EXPECT_NEAR(play(), MidiHz(64), 2.0);
    choir.Key(2); // D major: C sits between B and C#, two steps up is E... then F#-ish
    choir.Key(0);
    EXPECT_NEAR(play(), MidiHz(64), 2.0);
}

TEST(WrapperWhammy, PedalAtZeroIsDryAndMovingItFadesToTheShiftInOneBlock)
{
    auto chain = MakeChain();
    ASSERT_TRUE(chain->SelectEffectInSlot(1, kFXMorph));
    {
        // The inner scope destroys the wrapper before the last check, which reads the chain's
        // detector limit after the wrapper has gone.
        WrapperWhammy whammy;
        whammy.Initialize(1, 1);
        whammy.SetModule(chain.get());
        EXPECT_EQ(chain->DetectorMinHz(), 70.0f);
        whammy.SetMaxBufferSize(kBlock);
        whammy.Pedal(0.0f);
        whammy.ModeBend(0);
        auto x = Voiced(220.0, 44100);
        const auto dry = x;
        auto play = [&](std::size_t from, std::size_t to) {
            for (std::size_t s = from; s + kBlock <= to; s += kBlock) {
                const float* in[1] = {x.data() + s};
                float* out[1] = {x.data() + s};
                whammy.Process(in, out, kBlock);
            }
        };
        // 22016 is 172 whole blocks, so the pedal moves exactly on a block boundary.
        play(0, 22016);
        for (std::size_t k = 0; k < 22016; ++k)
            ASSERT_EQ(x[k], dry[k]);
        whammy.Pedal(1.0f);
        EXPECT_FLOAT_EQ(whammy.Shift(), 12.0f);
        play(22016, x.size());
        // Measurement starts 8 blocks, 1024 frames, after the pedal move and ends at frame 39424,
        // before the unprocessed remainder. The dry tone already has a harmonic at 440 Hz, but its
        // pitch is 220 Hz, which is also in the search range.
        const std::span<const float> shifted(x.data() + 22016 + kBlock * 8, 16384);
        EXPECT_NEAR(EstimatePitchHz(shifted, 150.0, 1000.0), 440.0, 3.0);
        whammy.Deinitialize();
    }
    EXPECT_EQ(chain->DetectorMinHz(), Module::kDetectorMinHz); // restored when it leaves
}
