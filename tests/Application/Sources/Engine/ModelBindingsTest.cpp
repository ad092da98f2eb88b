#include "BindingLookups.h"
#include "EngineTestHost.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaKV50/TWMO_BrekkaKV50_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaMH200/TWMO_BrekkaMH200_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaMH30/TWMO_BrekkaMH30_Amp.h"
#include "Dorvek/FX/TWMO/BrekkaWeeDread/TWMO_BrekkaWeeDread_Amp.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Amp.h"
#include "Dorvek/FX/TWMO/MarshallJTM45MkIINonFlexi/TWMO_MarshallJTM45MkIINonFlexi_Amp.h"
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"
#include "Dorvek/FX/TWMO/SoldanoSLO100/TWMO_SoldanoSLO100_Amp.h"
#include "Support/Measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

// The rig with one stomp in slot 1 and nothing else in the way: amp and cabinet bypassed,
// input filter off, inputs released, so a tone measured at the output shows the stomp alone.
struct StompAloneRig {
    explicit StompAloneRig(int stomp)
    {
        PrepareEngine(engine, 128);
        engine.SetInputHeldUntilMonitorSet(false);
        engine.SetInputHeldUntilUnmute(false);
        engine.SetInterAppAudioMode(true);
        engine.EnableInputFilter(false);
        SelectWithDefaults(engine, Chain::kSectionStomp1, stomp);
        DspEngine::ChainLock lock(engine);
        engine.DspSetParameter(Chain::kSectionStomp1,
                               engine.DspGetBypassParameterForEffectInSection(Chain::kSectionStomp1), 0.0f);
        engine.Bypass(Chain::kSectionAmp, true);
        engine.Bypass(Chain::kSectionCabinet, true);
    }

    double GainDbAt(double hz, double amplitude)
    {
        return TestSupport::GainDbAt(
            [&](float* io, int n) {
                std::vector<float> aux(static_cast<size_t>(n)), right(static_cast<size_t>(n));
                std::vector<float> in(io, io + n);
                engine.OnSamples(aux.data(), in.data(), io, right.data(), n, nullptr);
            },
            hz, amplitude);
    }

    EngineTestHost host;
    DspEngine engine{&host};
};

// A knob turned through the engine reaches the model: the booster's gain row, at each end
// of its travel, changes the level of a tone by the catalogue's decibels.
TEST(ModelBindings, TheBoosterGainRowSetsTheMeasuredGain)
{
    StompAloneRig rig(30);
    const tParameterInfo* gainRow = rig.engine.GetParamDataForSection(Chain::kSectionStomp1, 0);
    ASSERT_NE(gainRow, nullptr);
    for (float position : {0.0f, 0.5f, 1.0f}) {
        rig.engine.DspSetParameter(Chain::kSectionStomp1, 0, position);
        const float expectedDb = EngineParameterMapper::UIToDspValue(gainRow, position);
        EXPECT_NEAR(rig.GainDbAt(1000.0, 0.01), expectedDb, 0.05) << "position " << position;
    }
}

TEST(ModelBindings, TempoRowsUseTheirDivisionTables)
{
    const int delays[] = {0, 19, 32, 42};
    for (int stomp : delays) {
        const auto tempo = BindingLookups::StompTempo(stomp);
        ASSERT_TRUE(tempo) << stomp;
        EXPECT_FALSE(tempo->rateTable) << stomp;
        EXPECT_EQ(BindingLookups::StompRow(stomp, tempo->divisionRow).kind, ModelBindings::RowKind::TempoDivision)
            << stomp;
    }
    for (int stomp : {7, 8}) {
        const auto tempo = BindingLookups::StompTempo(stomp);
        ASSERT_TRUE(tempo) << stomp;
        EXPECT_TRUE(tempo->rateTable) << stomp;
    }
    EXPECT_FALSE(BindingLookups::StompTempo(14));
}

namespace TWMO = Vorn::Dorvek::FX::TWMO;

template <class T>
struct Held {
    T model;
    TWMO::Engine::ProxyInternal<T> proxy{&model};
    void Row(int amp, int row, float v)
    {
        const auto binding = BindingLookups::AmpRow(amp, row);
        ASSERT_EQ(binding.kind, ModelBindings::RowKind::Setter) << "amp " << amp << " row " << row;
        binding.apply(&proxy, v);
    }
};

// The equaliser's second bank sits behind the three application rows 11 to 13.
TEST(ModelBindings, GraphicEqualiserRowsReachTheirBands)
{
    Held<TWMO::RandallWarhead::Amp> warhead;
    for (auto [row, band] : {std::pair{6, 0u}, std::pair{10, 4u}, std::pair{14, 5u}, std::pair{17, 8u}}) {
        warhead.Row(17, row, 1.0f);
        EXPECT_EQ(warhead.model.BandValue(band), 1.0f) << "row " << row;
    }
    for (int row : {11, 12, 13})
        EXPECT_EQ(BindingLookups::AmpRow(17, row).kind, ModelBindings::RowKind::StoreOnly) << row;
}

TEST(ModelBindings, ChannelAndSwitchRowsOfTheLeadHeadsReachTheirModels)
{
    Held<TWMO::SoldanoSLO100::Amp> slo;
    slo.Row(12, 9, 0.8f); // ODMaster
    slo.Row(12, 3, 1.0f); // Overdrive on
    EXPECT_EQ(slo.model.Inspect().ActiveMaster(), 0.8f);
    slo.Row(12, 3, 0.0f);
    EXPECT_EQ(slo.model.Inspect().ActiveMaster(), 0.5f);

    Held<TWMO::MarshallJTM45MkIINonFlexi::Amp> jtm;
    jtm.Row(15, 1, 0.0f); // Bass, written back at its lowest
    EXPECT_EQ(jtm.model.Inspect().BassValue(), 0.01f);
}

TEST(ModelBindings, TheHighGainHeadsRowsAndTrimsReachTheirModels)
{
    Held<TWMO::EnglPowerball::Amp> powerball;
    powerball.Row(24, 6, 1.5f); // Bass1, written back at its top
    EXPECT_EQ(powerball.model.Inspect().Bass1Value(), 1.0f);
    powerball.Row(24, 19, 1.0f); // Channel 2
    powerball.Row(24, 21, 1.0f); // high gain
    powerball.Row(24, 5, 1.0f);  // Volume2High
    EXPECT_NEAR(powerball.model.Inspect().VolumeGain(), std::pow(10.0, -10.0 / 20.0), 1e-6);
    EXPECT_TRUE(BindingLookups::SetAmpTrim(24, &powerball.proxy, 1, 0.0f)); // TrimPreIn
    EXPECT_NEAR(powerball.model.Inspect().PreAmpInputGain(), 1.0f, 1e-6);
    EXPECT_EQ(BindingLookups::AmpTrim(24, &powerball.proxy, 0).value(), -20.0f);
    EXPECT_FALSE(BindingLookups::SetAmpTrim(24, &powerball.proxy, 3, 0.0f));

    Held<TWMO::EnglDunmarr::Amp> dunmarr;
    dunmarr.Row(25, 8, 1.0f); // lead channel
    dunmarr.Row(25, 3, 1.0f); // lead volume
    EXPECT_NEAR(dunmarr.model.Inspect().VolumeFactor(), 0.0719, 5e-5);
    dunmarr.Row(25, 10, 1.0f);
    EXPECT_TRUE(dunmarr.model.Inspect().BrightValue());
    EXPECT_TRUE(BindingLookups::SetAmpTrim(25, &dunmarr.proxy, 2, -4.0f));
    EXPECT_NEAR(dunmarr.model.TrimPowerAmpPost(), -4.0f, 1e-4);
    EXPECT_NEAR(BindingLookups::AmpTrim(25, &dunmarr.proxy, 1).value(), -20.0f, 1e-4);
    // A trim aimed at a section holding another amp does nothing.
    EXPECT_FALSE(BindingLookups::SetAmpTrim(25, &powerball.proxy, 0, 1.0f));
}

TEST(ModelBindings, TheSmallBrekkaHeadsRowsAndTrimsReachTheirModels)
{
    Held<TWMO::BrekkaMH30::Amp> mh30;
    mh30.Row(19, 1, 0.0f); // Bass, written back at its lowest
    EXPECT_EQ(mh30.model.Inspect().BassValue(), 0.01f);
    EXPECT_TRUE(BindingLookups::SetAmpTrim(19, &mh30.proxy, 2, -4.0f)); // TrimPowerAmpPost
    EXPECT_NEAR(mh30.model.TrimPowerAmpPost(), -4.0f, 1e-4);
    EXPECT_NEAR(BindingLookups::AmpTrim(19, &mh30.proxy, 0).value(), 0.0f, 1e-4);

    Held<TWMO::BrekkaWeeDread::Amp> wee;
    wee.model.Initialize();
    EXPECT_TRUE(BindingLookups::SetAmpTrim(23, &wee.proxy, 0, 2.5f)); // TrimPowerAmpPre
    EXPECT_EQ(wee.model.TrimPowerAmpPre(), 2.5f);
    EXPECT_NEAR(BindingLookups::AmpTrim(23, &wee.proxy, 1).value(), 3.0f, 1e-4);
    EXPECT_EQ(BindingLookups::AmpTrim(23, &wee.proxy, 2).value(), -10.2f);
    EXPECT_FALSE(BindingLookups::SetAmpTrim(23, &mh30.proxy, 0, 1.0f));

    Held<TWMO::BrekkaMH200::Amp> mh200;
    mh200.model.Initialize();
    mh200.Row(18, 3, 0.0f); // Bass, written back at its lowest
    EXPECT_EQ(mh200.model.Inspect().BassValue(), 0.001f);
    EXPECT_NEAR(BindingLookups::AmpTrim(18, &mh200.proxy, 0).value(), 16.8f, 1e-4);
    EXPECT_TRUE(BindingLookups::SetAmpTrim(18, &mh200.proxy, 1, -1.0f)); // GainAdjPre
    EXPECT_NEAR(mh200.model.GainAdjPre(), -1.0f, 1e-4);

    Held<TWMO::BrekkaKV50::Amp> kv50;
    kv50.model.Initialize();
    kv50.Row(20, 2, 0.0f); // Bass, written back at its lowest
    EXPECT_EQ(kv50.model.Inspect().BassValue(), 0.01f);
    EXPECT_EQ(BindingLookups::AmpTrim(20, &kv50.proxy, 1).value(), -19.8f); // GainAdjPre
    kv50.Row(20, 1, 1.0f); // Presence raises the input gain by 5 dB over the trim
    EXPECT_TRUE(BindingLookups::SetAmpTrim(20, &kv50.proxy, 1, -10.0f));
    EXPECT_NEAR(kv50.model.Inspect().PreAmpInputGain(), std::pow(10.0, -5.0 / 20.0), 1e-6);

    Held<TWMO::BrekkaCragvel50::Amp> cragvel;
    cragvel.model.Initialize();
    cragvel.Row(21, 4, 2.0f); // Mid, written back at its top
    EXPECT_EQ(cragvel.model.Inspect().MidValue(), 1.0f);
    EXPECT_NEAR(BindingLookups::AmpTrim(21, &cragvel.proxy, 0).value(), 1.8f, 1e-4); // TrimPowerAmpPre
    EXPECT_TRUE(BindingLookups::SetAmpTrim(21, &cragvel.proxy, 2, -2.0f));
    EXPECT_NEAR(cragvel.model.TrimPowerAmpPost(), -2.0f, 1e-4);

    Held<TWMO::BrekkaGaleborn200::Amp> galeborn;
    galeborn.model.Initialize();
    galeborn.Row(22, 7, 0.0f); // Shape, written back at its lowest
    EXPECT_EQ(galeborn.model.Inspect().ShapeValue(), 0.001f);
    EXPECT_NEAR(BindingLookups::AmpTrim(22, &galeborn.proxy, 1).value(), 14.482756f, 1e-4); // GainAdjPre
    EXPECT_TRUE(BindingLookups::SetAmpTrim(22, &galeborn.proxy, 0, 20.0f));
    EXPECT_NEAR(galeborn.model.TrimPowerAmpPre(), 20.0f, 1e-4);
}

// The compressor's type row is a four-way choice of its input drive (0.2, 0.55, 0.7 and
// 0.92 of its 33 dB range): below its knee the choices differ in gain by 33 dB times the
// difference of their amounts, and a value past the last choice changes nothing.
TEST(ModelBindings, TheCompressorTypeRowPicksOneOfFourDrives)
{
    StompAloneRig rig(21);
    auto gainAtChoice = [&](float choice) {
        rig.engine.DspSetParameter(Chain::kSectionStomp1, 0, choice / 3.0f); // the row maps 0..1 onto 0..3
        rig.engine.Reset();
        return rig.GainDbAt(1000.0, 1e-4);
    };
    const double base = gainAtChoice(0.0f);
    const struct {
        float choice;
        double amount;
    } cases[] = {{1.0f, 0.55}, {2.0f, 0.7}, {3.0f, 0.92}};
    for (const auto& c : cases)
        EXPECT_NEAR(gainAtChoice(c.choice) - base, 33.0 * (c.amount - 0.2), 0.1) << c.choice;
    const double third = gainAtChoice(3.0f);
    EXPECT_NEAR(gainAtChoice(4.0f), third, 1e-6);
}

} // namespace
