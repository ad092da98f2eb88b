/*
 * Drives a DspEngine through its parameter, tempo and tilt calls and checks what arrives inside
 * the model that a stomp section holds. Each test selects a model with its default values, fetches
 * the typed module from the engine, moves single rows with SetAndApply and reads the module's own
 * state back. Tempo and tilt come in by calls of their own, and ApplyPendingChanges follows them
 * before the model is read.
 */
#include "EngineTestHost.h"

#include "Dorvek/FX/CNMO/DeEsser/CNMO_DeEsser_Module.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperWhammy.h"
#include "Dorvek/FX/TWMO/BossDD3/TWMO_BossDD3_Module.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"
#include "Dorvek/FX/TWMO/DunlopCW/TWMO_DunlopCW_Module.h"
#include "Dorvek/FX/TWX/VoxWah/TWX_VoxWah_Module.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

namespace FX = Vorn::Dorvek::FX;

class StompBindings : public ::testing::Test {
protected:
    void SetUp() override { PrepareEngine(engine); }

    // The scoped lock covers both the selection and the loop that writes the defaults, and is
    // released on return, before a test goes on to SetAndApply. Every row gets its default, so a
    // test has to set only the rows it is about.
    void Select(int section, int model)
    {
        DspEngine::ChainLock lock(engine);
        engine.DspSelectStompOrAmp(section, model, true);
        for (int p = 0; p < engine.DspGetParametersCount(section); ++p)
            engine.DspSetParameter(section, p, engine.DspGetDefaultParameter(section, p));
    }
    // Fetch the pointer after Select, which decides what the section holds. The tests assert that
    // it is not null before using it, which also proves that the model number put the expected
    // type there.
    template <class T>
    T* Model(int section) const
    {
        return engine.ModelIn<T>(section);
    }

    // Must stay declared before the engine, which takes its address: members are built in this
    // order and destroyed in reverse, so the host outlives the engine.
    EngineTestHost host;
    DspEngine engine{&host};
};

TEST_F(StompBindings, DelayRowsAndTheTempoReachTheModel)
{
    Select(Chain::kSectionStomp2, 0);
    auto* delay = Model<FX::TWMO::Delay::Module>(Chain::kSectionStomp2);
    ASSERT_NE(delay, nullptr);
    SetAndApply(engine, Chain::kSectionStomp2, 5, 0.0f); // tempo sync off
    SetAndApply(engine, Chain::kSectionStomp2, 1, 0.0f); // time knob at its 10 ms end
    // 10 ms at 44100 Hz are 441 samples.
    EXPECT_EQ(delay->Inspect().DelaySamples(), 441);

    SetAndApply(engine, Chain::kSectionStomp2, 3, 7.0f / 12.0f); // "1/4"
    SetAndApply(engine, Chain::kSectionStomp2, 5, 1.0f);         // sync on, then the tempo is applied
    engine.UpdateBpm(120.0f);
    engine.ApplyPendingChanges();
    // A quarter note at 120 BPM lasts 0.5 s, which is 22050 samples at 44100 Hz.
    EXPECT_EQ(delay->Inspect().DelaySamples(), 22050);
}

TEST_F(StompBindings, CompactDelayFeedbackRowAndTempo)
{
    Select(Chain::kSectionStomp1, 32);
    auto* dd3 = Model<FX::TWMO::BossDD3::Module>(Chain::kSectionStomp1);
    ASSERT_NE(dd3, nullptr);
    SetAndApply(engine, Chain::kSectionStomp1, 2, 0.0f);
    EXPECT_FLOAT_EQ(dd3->Inspect().FeedbackFactor(), 0.0f);
    // The same row position and tempo as in the delay test, so the target is again half a second,
    // 22050 samples.
    SetAndApply(engine, Chain::kSectionStomp1, 3, 7.0f / 12.0f);
    SetAndApply(engine, Chain::kSectionStomp1, 5, 1.0f);
    engine.UpdateBpm(120.0f);
    engine.ApplyPendingChanges();
    EXPECT_FLOAT_EQ(dd3->Inspect().TargetDelaySamples(), 22050.0f);
}

TEST_F(StompBindings, TiltSteersTheWahsOnlyWhileTheirSwitchIsOn)
{
    Select(Chain::kSectionStomp1, 28);
    Select(Chain::kSectionStomp3, 39);
    auto* cw = Model<FX::TWMO::DunlopCW::Module>(Chain::kSectionStomp1);
    auto* vox = Model<FX::TWX::VoxWah::Module>(Chain::kSectionStomp3);
    ASSERT_NE(cw, nullptr);
    ASSERT_NE(vox, nullptr);
    SetAndApply(engine, Chain::kSectionStomp1, 4, 0.0f);
    SetAndApply(engine, Chain::kSectionStomp3, 2, 0.0f);
    // Read after both switches are off, so that a later difference could come only from the tilt.
    const float cwBefore = cw->Inspect().TargetPosition(), voxBefore = vox->Inspect().TargetPosition();
    engine.AccelerometerChanged(0.5f);
    engine.ApplyPendingChanges();
    EXPECT_FLOAT_EQ(cw->Inspect().TargetPosition(), cwBefore);
    EXPECT_FLOAT_EQ(vox->Inspect().TargetPosition(), voxBefore);

    SetAndApply(engine, Chain::kSectionStomp1, 4, 1.0f);
    SetAndApply(engine, Chain::kSectionStomp3, 2, 1.0f);
    // The tilt is sent again, with the same value as before, now that the switches are on.
    engine.AccelerometerChanged(0.5f);
    engine.ApplyPendingChanges();
    EXPECT_FLOAT_EQ(cw->Inspect().TargetPosition(), 5.5f); // 9·tilt + 1
    // This wah takes the tilt unscaled, while the other maps it to 9 · 0.5 + 1 = 5.5.
    EXPECT_FLOAT_EQ(vox->Inspect().TargetPosition(), 0.5f);
}

TEST_F(StompBindings, DeEsserShowsItsGainReduction)
{
    Select(Chain::kSectionStomp4, 23);
    auto* deEsser = Model<FX::CNMO::DeEsser::Module>(Chain::kSectionStomp4);
    ASSERT_NE(deEsser, nullptr);
    // Before any audio the readout is 1, a gain that reduces nothing.
    EXPECT_FLOAT_EQ(engine.GetDataDspData(23, Chain::kSectionStomp4), 1.0f);
    std::vector<float> hiss(512);
    for (std::size_t i = 0; i < hiss.size(); ++i)
        hiss[i] = (i % 2 ? 0.8f : -0.8f); // loud, all at the top of the band
    // The module is run directly and in place; the engine's readout must then follow the module's
    // own gain.
    deEsser->Process(hiss.data(), hiss.data(), static_cast<int>(hiss.size()));
    EXPECT_LT(engine.GetDataDspData(23, Chain::kSectionStomp4), 0.5f);
    EXPECT_FLOAT_EQ(engine.GetDataDspData(23, Chain::kSectionStomp4), deEsser->GainReduction());
    EXPECT_FLOAT_EQ(engine.GetDataDspData(23, Chain::kSectionStomp3), 0.0f); // a section holding something else
}

TEST_F(StompBindings, WhammyPedalRowAndTiltReachTheWrapper)
{
    Select(Chain::kSectionStomp1, 40);
    auto* whammy = Model<FX::CNMO::VoicePitchFXChain::WrapperWhammy>(Chain::kSectionStomp1);
    ASSERT_NE(whammy, nullptr);
    SetAndApply(engine, Chain::kSectionStomp1, 0, 1.0f);
    // Kept as the reference: a full tilt must later give this same shift, although the pedal row
    // itself stays at 0.
    const float top = whammy->Shift();
    SetAndApply(engine, Chain::kSectionStomp1, 0, 0.0f);
    EXPECT_NE(whammy->Shift(), top);
    SetAndApply(engine, Chain::kSectionStomp1, 5, 1.0f); // tilt switch on
    engine.AccelerometerChanged(1.0f);
    engine.ApplyPendingChanges();
    EXPECT_FLOAT_EQ(whammy->Shift(), top);
    EXPECT_FLOAT_EQ(engine.GetDataDspData(25, Chain::kSectionStomp1), 0.0f); // not the pitch fix: no correction readout
}

} // namespace
