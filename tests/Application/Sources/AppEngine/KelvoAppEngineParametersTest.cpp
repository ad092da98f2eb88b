/*
 * Drives the engine's parameter, selection, preset and tilt calls and checks the outcome in the
 * DSP engine, the delegate, the alerts and the stored defaults. Sections are addressed by number,
 * with the amp in section 5 and stomps in lower ones. Several tests set a value away from its
 * expected result first, so that a call which did nothing would fail.
 */
#include "AppEngineFixture.h"

#include "Application/Sources/Engine/EngineTables.h"

// Rows 11, 12 and 13 of section 5 stand for bypass, cabinet and microphone. The real parameter
// indices are asked for after each amp is selected, because they belong to the selected amp, and
// the written values are then read back at those indices.
TEST_F(AppEngineTest, TheVirtualAmpRowsReachBypassCabinetAndMicrophoneOnEveryAmp)
{
    auto& e = Start();
    auto* dsp = e.dspEngine();
    for (int amp = 0; amp < ProductCodes::kAmpCount; ++amp) {
        e.selectInSection(5, amp);
        const int bypass = dsp->DspGetBypassParameterForEffectInSection(5);
        const int cab = dsp->DspGetCabIndexForAmpInSection(5);
        const int mic = dsp->DspGetMicIndexForAmpInSection(5);
        ASSERT_GE(bypass, 0) << amp;
        e.setParameter(11, 1.0f, 5);
        e.setParameter(12, 3.0f, 5);
        e.setParameter(13, 2.0f, 5);
        EXPECT_EQ(dsp->DspGetLastForParameter(5, bypass)->value, 1.0f) << amp;
        EXPECT_EQ(dsp->DspGetLastForParameter(5, cab)->value, 3.0f) << amp;
        EXPECT_EQ(dsp->DspGetLastForParameter(5, mic)->value, 2.0f) << amp;
        EXPECT_EQ(e.getParameter(12, 5), 3.0f) << amp;
        EXPECT_TRUE(e.getLastAmpBypassStatus()) << amp;
    }
    // Elsewhere 12 is an ordinary row.
    e.selectInSection(1, 2);
    e.setParameter(1, 0.25f, 1);
    EXPECT_EQ(e.getParameter(1, 1), 0.25f);
}

// An unknown code and the first entry both read as 0, so a caller can't tell them apart from the
// index alone. The other direction does tell: an index outside the table gives no value.
TEST_F(AppEngineTest, ProductCodesOutsideTheTablesReadAsIndexZeroAndIndexesOutsideAsNone)
{
    EXPECT_EQ(KelvoAppEngine::indexForStompProductCode("nope"), 0);
    EXPECT_EQ(KelvoAppEngine::indexForAmpProductCode("nope"), 0);
    EXPECT_EQ(KelvoAppEngine::indexForStompProductCode("wah46"), 39);
    EXPECT_EQ(KelvoAppEngine::indexForAmpProductCode("engldunmarr"), 25);
    EXPECT_FALSE(KelvoAppEngine::productCodeForStompIndex(45));
    EXPECT_FALSE(KelvoAppEngine::productCodeForStompIndex(-1));
    EXPECT_FALSE(KelvoAppEngine::productCodeForAmpIndex(26));
    EXPECT_EQ(KelvoAppEngine::productCodeForStompIndex(11), "empty");
}

TEST_F(AppEngineTest, SelectingResetsThePositionsExceptForTheEmptyStomp)
{
    auto& e = Start();
    e.selectInSection(2, 3);
    // The 0.9 must be gone after the trip through the empty stomp: selecting model 3 again brings
    // back its default for row 1.
    e.setParameter(1, 0.9f, 2);
    e.selectInSection(2, ProductCodes::kEmptyStompIndex);
    e.selectInSection(2, 3);
    EXPECT_FLOAT_EQ(e.getParameter(1, 2), e.dspEngine()->DspGetDefaultParameter(2, 1));
    EXPECT_EQ(e.getEffectSelectedInSection(2), 3);
    // A placed stomp starts switched off.
    EXPECT_TRUE(e.getLastBypassStatusInSection(2, e.dspEngine()->DspGetBypassParameterForEffectInSection(2)));
}

TEST_F(AppEngineTest, AVocalEffectInTheFirstSlotBypassesTheAmpAndWarnsOnlyWhenItWasNotBypassed)
{
    auto& e = Start();
    // The amp is switched on first, since the warning depends on its earlier state.
    e.setParameter(11, 0.0f, 5);
    e.selectInSection(1, 22);
    EXPECT_TRUE(e.getLastAmpBypassStatus());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "FX Bypass");
    EXPECT_EQ(
        Alerts()[0].message,
        "Amp FX have been bypassed to optimize the sound and avoid glitches and pops.\nFXs may be re-enabled manually.");
    EXPECT_EQ(Alerts()[0].buttons, std::vector<std::string>{"Ok"});
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "updateGUIForCNFXBypass"), 1);

    e.selectInSection(1, 23); // already bypassed: bypassed again, no warning
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "updateGUIForCNFXBypass"), 2);
}

TEST_F(AppEngineTest, AnsweringNoToContinueShowingSilencesTheWarningForGood)
{
    // "Ok" on the warning, then "No" (the cancel button) on the question.
    DeferredAlerts().setAnswerPolicy([](const Platform::Alert&) -> std::optional<int> { return 0; });
    // The policy answers button 0 to both alerts, which is "Ok" on the first and "No" on the
    // second.
    auto& e = Start();
    e.selectInSection(1, 22);
    // The second question comes up while the loop runs, and its answer creates the key, so the
    // key's presence marks the end of the exchange.
    ASSERT_TRUE(loop.RunUntil([&] { return Defaults().KeyExists("showWarningForCNFX"); }, std::chrono::seconds(2)));
    EXPECT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[1].message, "Continue showing this message?");
    EXPECT_EQ(Alerts()[1].buttons, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_FALSE(Defaults().BoolForKey("showWarningForCNFX"));

    // The amp is switched on again, as in the first round; a bypassed amp would keep the warning
    // away by itself and prove nothing about the stored answer.
    e.setParameter(11, 0.0f, 5);
    e.selectInSection(1, 11);
    e.selectInSection(1, 24);
    EXPECT_EQ(Alerts().size(), 2u);
}

TEST_F(AppEngineTest, APresetTextWithoutAPresetIsReportedAndChangesNothing)
{
    auto& e = Start();
    e.selectInSection(5, 3);
    const std::string before = e.getCurrentPresetAsXML();
    EXPECT_FALSE(e.loadPresetFromXML("<nothing/>", true));
    ASSERT_EQ(delegate.presetErrors.size(), 1u);
    EXPECT_EQ(e.getCurrentPresetAsXML(), before);

    // Moving to amp 7 gives the load something to undo; amp 3 must come back and the text must
    // match exactly.
    e.selectInSection(5, 7);
    EXPECT_TRUE(e.loadPresetFromXML(before, true));
    EXPECT_EQ(e.getEffectSelectedInSection(5), 3);
    EXPECT_EQ(e.getCurrentPresetAsXML(), before);
}

TEST_F(AppEngineTest, TiltIsTheAbsoluteAccelerationMappedDownFromATenthOfAG)
{
    auto& e = Start();
    // A tablet reads the x axis.
    const std::pair<double, float> cases[] = {{0.35, 0.5f}, {-0.05, 1.0f}, {0.1, 1.0f}, {0.6, 0.0f}, {-0.9, 0.0f}};
    // The expected value is 1 - (|a| - 0.1) / 0.5, held between 0 and 1. For 0.35 that is 1 - 0.25
    // / 0.5 = 0.5; for -0.05 it would be 1.1 and is held at 1; for -0.9 it would be -0.6 and is
    // held at 0.
    for (const auto& [a, tilt] : cases) {
        delegate.tilts.clear();
        e.accelerometerDidAccelerate(a, 0.0);
        ASSERT_EQ(delegate.tilts.size(), 1u);
        EXPECT_NEAR(delegate.tilts[0], tilt, 1e-6f) << a;
    }
}

TEST_F(AppEngineTest, StoredSlotsGoToThePresetFileInDocuments)
{
    auto& e = Start();
    // The ampersand and angle brackets must come back unchanged from the stored name.
    e.setPresetName("Crunch & <lead>", 4);
    e.storePreset(4);
    EXPECT_TRUE(e.isPresetValid(4));
    EXPECT_EQ(e.getPresetNameAtIndex(4), "Crunch & <lead>");
    const auto file = folders_.Documents() / DspEngine::kPresetsFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    e.invalidatePreset(4);
    EXPECT_FALSE(e.isPresetValid(4));
    EXPECT_EQ(e.getPresetNameAtIndex(4), "");
    EXPECT_EQ(e.getPresetNameAtIndex(99), "");
}
