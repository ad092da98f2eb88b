// Knobs turned on the main thread while the render thread plays: the models are only ever
// touched by the render thread or under the chain lock, so a build with ThreadSanitizer
// finds no race, and whatever position a row was last given is what its model ends with.
// scripts/test also runs this file under ThreadSanitizer.

#include "EngineTestHost.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

namespace TWMO = Vorn::Dorvek::FX::TWMO;
namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

constexpr int kAmpSection = Chain::kSectionAmp;
constexpr int kEqAmp = 17;                 // nine graphic-equaliser bands among its rows
constexpr int kStomps[4] = {0, 4, 30, 32}; // delay, wah, booster, compact delay
constexpr std::pair<int, unsigned> kEqRows[] = {{6, 0}, {8, 2}, {10, 4}, {14, 5}, {17, 8}};

class KnobThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareEngine(engine, 128);
        engine.SetInputHeldUntilMonitorSet(false);
        engine.SetInputHeldUntilUnmute(false);
        engine.SetInterAppAudioMode(true);
        for (int s = 0; s < 4; ++s)
            SelectWithDefaults(engine, Chain::kSectionStomp1 + s, kStomps[s]);
        SelectWithDefaults(engine, kAmpSection, kEqAmp);
    }

    void RenderBlock() { engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr); }

    // What the amp's band holds after the row's value reached it once.
    static float BandAfter(int row, unsigned band, float position)
    {
        TWMO::RandallWarhead::Amp reference;
        reference.Initialize();
        reference.GEq(
            band, EngineParameterMapper::UIToDspValue(&AmpParameterRows(kEqAmp)[static_cast<size_t>(row)], position));
        return reference.BandValue(band);
    }

    EngineTestHost host;
    DspEngine engine{&host};
    std::vector<float> aux = std::vector<float>(128), in = std::vector<float>(128, 0.1f),
                       left = std::vector<float>(128), right = std::vector<float>(128);
};

TEST_F(KnobThreads, EveryRowTurnedWhileRenderingEndsAtItsLastPosition)
{
    constexpr int kBlocks = 10000;
    std::atomic<bool> rendering{true};
    int nonFinite = 0;
    std::thread render([&] {
        std::vector<float> renderAux(128), renderIn(128), renderLeft(128), renderRight(128);
        for (int b = 0; b < kBlocks; ++b) {
            for (int i = 0; i < 128; ++i)
                renderIn[static_cast<size_t>(i)] = 0.4f * std::sin(0.05f * static_cast<float>(b * 128 + i));
            engine.OnSamples(renderAux.data(), renderIn.data(), renderLeft.data(), renderRight.data(), 128, nullptr);
            for (float v : renderLeft)
                nonFinite += !std::isfinite(v);
            if (b % 7 == 0) {
                // A bound controller, handed over by the MIDI binding on this thread under
                // the chain lock: the amp's gain and the first stomp's level.
                const Platform::SpinTryLock lock(engine.spinLock, true);
                engine.OnMidiDspParameterUpdate(kAmpSection, 0, static_cast<float>(b % 128) / 127.0f);
                engine.OnMidiDspParameterUpdate(Chain::kSectionStomp1, 0, static_cast<float>((b * 3) % 128) / 127.0f);
            }
        }
        rendering = false;
    });

    // Every row of the four stomps and the amp, the amp's cabinet and microphone among them,
    // and the tempo and the tilt, over and over until the render has played its blocks.
    int turn = 0;
    while (rendering) {
        for (int section = Chain::kSectionStomp1; section <= kAmpSection; ++section)
            for (int row = 0; row < engine.DspGetParametersCount(section); ++row)
                engine.DspSetParameter(section, row, static_cast<float>((turn + row) % 11) / 10.0f);
        const int amp = kAmpSection;
        engine.DspSetParameter(amp, engine.DspGetCabIndexForAmpInSection(amp), static_cast<float>(turn % 22));
        engine.DspSetParameter(amp, engine.DspGetMicIndexForAmpInSection(amp), static_cast<float>(turn % 2));
        engine.UpdateBpm(80.0f + static_cast<float>(turn % 60));
        engine.AccelerometerChanged(static_cast<float>(turn % 10) / 10.0f);
        ++turn;
    }
    render.join();
    ASSERT_GT(turn, 1);

    // The last turns, then one block to take them in.
    for (const auto& [row, band] : kEqRows)
        engine.DspSetParameter(kAmpSection, row, 0.3f);
    engine.DspSetParameter(kAmpSection, engine.DspGetCabIndexForAmpInSection(kAmpSection), 20.0f);
    engine.DspSetParameter(kAmpSection, engine.DspGetMicIndexForAmpInSection(kAmpSection), 1.0f);
    for (int s = Chain::kSectionStomp1; s <= Chain::kSectionStomp4; ++s)
        engine.DspSetParameter(s, engine.DspGetBypassParameterForEffectInSection(s), s % 2 ? 1.0f : 0.0f);
    engine.DspSetParameter(kAmpSection, engine.DspGetBypassParameterForEffectInSection(kAmpSection), 0.0f);
    RenderBlock();

    EXPECT_EQ(nonFinite, 0);
    auto* amp = engine.ModelIn<TWMO::RandallWarhead::Amp>(kAmpSection);
    auto* cabinet = engine.ModelIn<TWMO::Cabinet::Module>(Chain::kSectionCabinet);
    ASSERT_TRUE(amp && cabinet);
    for (const auto& [row, band] : kEqRows)
        EXPECT_EQ(amp->BandValue(band), BandAfter(row, band, 0.3f)) << "row " << row;
    EXPECT_EQ(cabinet->CurrentModel(), 21);
    EXPECT_EQ(cabinet->CurrentMic(), 1);
    for (int s = Chain::kSectionStomp1; s <= Chain::kSectionStomp4; ++s)
        EXPECT_EQ(engine.SectionBypassed(s), s % 2 == 1) << s;
    EXPECT_FALSE(engine.SectionBypassed(kAmpSection));
    EXPECT_FALSE(engine.SectionBypassed(Chain::kSectionCabinet));
}

TEST_F(KnobThreads, ARecallBetweenATurnAndItsBlockKeepsTheRecalledPosition)
{
    const auto [row, band] = kEqRows[0];
    SetAndApply(engine, kAmpSection, row, 0.2f);
    engine.StorePreset(0);

    engine.DspSetParameter(kAmpSection, row, 0.9f); // queued for the next block
    engine.ResumePreset(0);
    RenderBlock();

    EXPECT_EQ(engine.CurrentPreset().sections[kAmpSection].positions.At(row), 0.2f);
    EXPECT_EQ(engine.ModelIn<TWMO::RandallWarhead::Amp>(kAmpSection)->BandValue(band), BandAfter(row, band, 0.2f));
}

// A row reaches its model at the next block, not before: the render thread is the only one
// that calls a setter while audio may run.
TEST_F(KnobThreads, ATurnReachesItsModelAtTheNextBlockAndReadsBackAtOnce)
{
    const auto [row, band] = kEqRows[1];
    SetAndApply(engine, kAmpSection, row, 0.1f);
    auto* amp = engine.ModelIn<TWMO::RandallWarhead::Amp>(kAmpSection);
    ASSERT_NE(amp, nullptr);
    const float before = amp->BandValue(band);

    engine.DspSetParameter(kAmpSection, row, 0.8f);
    EXPECT_EQ(engine.CurrentPreset().sections[kAmpSection].positions.At(row), 0.8f);
    EXPECT_EQ(amp->BandValue(band), before);
    RenderBlock();
    EXPECT_EQ(amp->BandValue(band), BandAfter(row, band, 0.8f));
}

// The fine tuner's reference, set on the main thread, reaches the tuner through the same
// queue: a 220 Hz tone read against A4 = 445 Hz is 19.6 cents flat, which the tuner reports
// in semitones.
TEST_F(KnobThreads, TheTunersReferenceReachesItAtTheNextBlock)
{
    engine.SetTunerActive(true);
    engine.DisableBasicTuner(true); // the fine tuner listens
    engine.SetTunerSetting(DspEngine::TunerSetting::Reference, 445.0f);
    const auto tone = TestSupport::Sine(220.0, 0.5, 2 * 44096);
    for (size_t start = 0; start + 128 <= tone.size(); start += 128) {
        std::copy(tone.begin() + static_cast<long>(start), tone.begin() + static_cast<long>(start + 128), in.begin());
        RenderBlock();
    }
    auto* tuner = engine.ModelIn<TWMO::TunerFine::Module>(Chain::kSectionTunerFine);
    ASSERT_NE(tuner, nullptr);
    TWMO::TunerFine::NoteID note{};
    int octave = -1;
    float cents = 0.0f;
    ASSERT_TRUE(tuner->Detected(note, octave, cents));
    EXPECT_NEAR(cents, 12.0 * std::log2(440.0 / 445.0), 0.005);
}

// The trims panel's amp bypass replaces the amp by the pass-through, and its trims read
// the amp back: both while the render plays, neither under its feet.
TEST_F(KnobThreads, TheTrimAmpBypassAndTrimsWhileRenderingNeverTouchARunningAmp)
{
    std::atomic<bool> rendering{true};
    int nonFinite = 0;
    std::thread render([&] {
        std::vector<float> renderAux(128), renderIn(128, 0.2f), renderLeft(128), renderRight(128);
        for (int b = 0; b < 2000; ++b) {
            engine.OnSamples(renderAux.data(), renderIn.data(), renderLeft.data(), renderRight.data(), 128, nullptr);
            for (float v : renderLeft)
                nonFinite += !std::isfinite(v);
        }
        rendering = false;
    });
    constexpr int kTrimmedAmp = 18; // an amp with pre-amp and power-amp trims
    for (int step = 0; rendering; ++step) {
        if (step % 2 == 0) {
            engine.bypassAmp();
        } else {
            SelectWithDefaults(engine, kAmpSection, kTrimmedAmp);
            engine.DspSetTrimmingParameter(kAmpSection, 1, -3.0f);
            EXPECT_NEAR(engine.DspGetTrimmingParameter(kAmpSection, 1), -3.0f, 1e-4f);
        }
    }
    render.join();
    EXPECT_EQ(nonFinite, 0);
}

} // namespace
