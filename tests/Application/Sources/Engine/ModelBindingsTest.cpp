#include "EngineTestHost.h"

#include "Application/Sources/Engine/ModelBindings.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Support/Measure.h"

#include <gtest/gtest.h>

namespace {

// A knob turned through the engine reaches the model: the booster's gain row, at each end
// of its travel, changes the level of a tone by the catalogue's decibels.
TEST(ModelBindings, TheBoosterGainRowSetsTheMeasuredGain)
{
    EngineTestHost host;
    DspEngine engine(&host);
    PrepareEngine(engine, 128);
    engine.inputHeldUntilMonitorSet = false;
    engine.inputHeldUntilUnmute = false;
    engine.interAppAudioMode = true;
    engine.EnableInputFilter(false);
    {
        Platform::SpinLockGuard lock(engine.spinLock);
        engine.DspSelectStompOrAmp(1, 30, true);
        engine.DspSetParameter(1, engine.DspGetBypassParameterForEffectInSection(1), 0.0f);
        engine.Bypass(5, true);
        engine.Bypass(6, true);
    }
    const tParameterInfo* gainRow = engine.GetParamDataForSection(1, 0);
    ASSERT_NE(gainRow, nullptr);

    for (float position : {0.0f, 0.5f, 1.0f}) {
        engine.DspSetParameter(1, 0, position);
        const float expectedDb = EngineParameterMapper::UIToDspValue(gainRow, position);
        const double measured = TestSupport::GainDbAt(
            [&](float* io, int n) {
                std::vector<float> aux(static_cast<size_t>(n)), right(static_cast<size_t>(n));
                std::vector<float> in(io, io + n);
                engine.OnSamples(aux.data(), in.data(), io, right.data(), n, nullptr);
            },
            1000.0, 0.01);
        EXPECT_NEAR(measured, expectedDb, 0.05) << "position " << position;
    }
}

TEST(ModelBindings, TempoRowsUseTheirDivisionTables)
{
    const int delays[] = {0, 19, 32, 42};
    for (int stomp : delays) {
        const auto tempo = ModelBindings::StompTempo(stomp);
        ASSERT_TRUE(tempo) << stomp;
        EXPECT_FALSE(tempo->rateTable) << stomp;
        EXPECT_EQ(ModelBindings::StompRow(stomp, tempo->divisionRow).kind, ModelBindings::RowKind::TempoDivision) << stomp;
    }
    for (int stomp : {7, 8}) {
        const auto tempo = ModelBindings::StompTempo(stomp);
        ASSERT_TRUE(tempo) << stomp;
        EXPECT_TRUE(tempo->rateTable) << stomp;
    }
    EXPECT_FALSE(ModelBindings::StompTempo(14));
}

} // namespace
