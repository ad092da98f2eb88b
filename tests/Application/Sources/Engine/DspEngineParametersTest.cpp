/*
 * Checks how control values reach the current preset and the effect chain, whether set directly or
 * by MIDI, and which values are refused on the way. A test normally selects a model first, because
 * a section has rows to address only then, writes a value, and reads the outcome from the stored
 * position, the chain's bypass and cabinet state, or the calls the host recorded. SetAndApply is
 * used where a direct change must have reached the chain before the check; the MIDI entry point is
 * checked without such a step. The last tests need no chain and pin the lookup tables that turn
 * indexes, positions and machine names into numbers.
 */
#include "BindingLookups.h"
#include "EngineTestHost.h"

#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

using CabinetModule = Vorn::Dorvek::FX::TWMO::Cabinet::Module;

class DspEngineParameters : public ::testing::Test {
protected:
    void SetUp() override { PrepareEngine(engine); }

    void Select(int section, int model) { SelectWithDefaults(engine, section, model); }
    // Returns the value as the preset holds it, which for switches, modes and cabinet rows differs
    // from the position a controller sent.
    float Stored(int section, int parameter) const
    {
        return engine.CurrentPreset().sections[static_cast<size_t>(section)].positions.At(parameter);
    }
    // Looks the module up in the cabinet section, which is filled by selecting an amp. The pointer
    // can be null, so check it before use.
    CabinetModule* Cabinet() const
    {
        return engine.ModelIn<CabinetModule>(Vorn::Dorvek::FX::TWMO::Engine::kSectionCabinet);
    }

    EngineTestHost host;
    DspEngine engine{&host};
};

TEST_F(DspEngineParameters, IgnoresUnaddressableControlsAndNonFinitePositions)
{
    engine.DspSetParameter(Chain::kSectionStomp1, 0, 0.5f); // no model selected yet
    EXPECT_FALSE(engine.CurrentPresetTouched());

    Select(Chain::kSectionStomp1, 0); // delay: 6 rows
    // Reading the flag also clears it. This call drops the mark left by the selection, so the
    // check below sees just the refused writes.
    engine.CurrentPresetTouched();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sections 0, 6 and 7 exist in a preset but take no control here; 8 and -1 lie outside it. The
    // delay has rows 0 to 5, so 6, -1 and 1000 miss.
    const std::pair<int, int> outside[] = {{0, 0}, {6, 0}, {7, 0}, {8, 0}, {-1, 0}, {1, 6}, {1, -1}, {1, 1000}};
    for (const auto& [section, parameter] : outside)
        engine.DspSetParameter(section, parameter, 0.5f);
    // The two entry points each need their own guard: NaN goes through the direct one, infinity
    // through the MIDI one.
    engine.DspSetParameter(Chain::kSectionStomp1, 0, nan);
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp1, 0, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(engine.CurrentPresetTouched());
    EXPECT_EQ(engine.DspGetLastForParameter(Chain::kSectionStomp1, 6), nullptr);
    EXPECT_EQ(engine.GetParamDataForSection(9, 0), nullptr);
}

TEST_F(DspEngineParameters, CabinetAndMicrophoneRowsCarryIndexes)
{
    Select(Chain::kSectionAmp, 0);
    CabinetModule* cabinet = Cabinet();
    ASSERT_NE(cabinet, nullptr);
    const int cabRow = engine.DspGetCabIndexForAmpInSection(Chain::kSectionAmp);
    const int micRow = engine.DspGetMicIndexForAmpInSection(Chain::kSectionAmp);
    ASSERT_EQ(cabRow, 11);
    ASSERT_EQ(micRow, 12);

    // The row holds a zero-based index while cabinet models count from one. The fraction is cut
    // off: 21.9 becomes 21, then model 22. Rounding would have asked for model 23, which does not
    // exist.
    SetAndApply(engine, Chain::kSectionAmp, cabRow, 21.9f);
    EXPECT_EQ(cabinet->CurrentModel(), 22);
    SetAndApply(engine, Chain::kSectionAmp, cabRow, 3.0f);
    EXPECT_EQ(cabinet->CurrentModel(), 4);
    SetAndApply(engine, Chain::kSectionAmp, cabRow, 22.0f); // no cabinet 23
    EXPECT_EQ(cabinet->CurrentModel(), 4);
    // An index below zero is refused like one above the end, and the cabinet already chosen stays.
    SetAndApply(engine, Chain::kSectionAmp, cabRow, -1.0f);
    EXPECT_EQ(cabinet->CurrentModel(), 4);

    SetAndApply(engine, Chain::kSectionAmp, micRow, 1.0f);
    EXPECT_EQ(cabinet->CurrentMic(), 1);
    // Microphones are numbered from zero without the shift the cabinets have. Index 2 is past the
    // last one, so microphone 1 stays.
    SetAndApply(engine, Chain::kSectionAmp, micRow, 2.0f);
    EXPECT_EQ(cabinet->CurrentMic(), 1);
    SetAndApply(engine, Chain::kSectionAmp, micRow, 0.0f);
    EXPECT_EQ(cabinet->CurrentMic(), 0);
    EXPECT_FLOAT_EQ(Stored(5, micRow), 0.0f);
}

// The cabinet has no bypass row of its own in this test; it must follow the amp's in both
// directions, or a bypassed amp would still sound through its cabinet.
TEST_F(DspEngineParameters, AmpBypassAlsoBypassesTheCabinet)
{
    Select(Chain::kSectionAmp, 3);
    const int bypassRow = engine.DspGetBypassParameterForEffectInSection(Chain::kSectionAmp);
    SetAndApply(engine, Chain::kSectionAmp, bypassRow, 1.0f);
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionAmp));
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionCabinet));
    SetAndApply(engine, Chain::kSectionAmp, bypassRow, 0.0f);
    EXPECT_FALSE(engine.SectionBypassed(Chain::kSectionAmp));
    EXPECT_FALSE(engine.SectionBypassed(Chain::kSectionCabinet));
}

TEST_F(DspEngineParameters, TrimsExistOnlyOnTheAmpsThatHaveThem)
{
    Select(Chain::kSectionAmp, 0);
    // Amp 0 has no trims, so the 6.0 leaves no trace and the three trims read 0.0, as does a stomp
    // section.
    engine.DspSetTrimmingParameter(Chain::kSectionAmp, 0, 6.0f);
    for (int trim = 0; trim < 3; ++trim)
        EXPECT_EQ(engine.DspGetTrimmingParameter(Chain::kSectionAmp, trim), 0.0f);
    EXPECT_EQ(engine.DspGetTrimmingParameter(Chain::kSectionStomp1, 0), 0.0f);
}

TEST_F(DspEngineParameters, MidiQuantisesSwitchesGateModeAndInvertsBypass)
{
    Select(Chain::kSectionStomp1, 27); // gate: row 2 is its three-way mode
    // A position from 0 to 1 is stored as mode 0, 1 or 2. The borders are the risky part: exactly
    // one third still belongs to mode 0, while 0.5 falls in mode 1 and 0.9 in mode 2.
    const struct {
        float position;
        float stored;
    } gate[] = {{0.3f, 0.0f}, {1.0f / 3.0f, 0.0f}, {0.5f, 1.0f}, {0.9f, 2.0f}};
    for (const auto& c : gate) {
        engine.OnMidiDspParameterUpdate(Chain::kSectionStomp1, 2, c.position);
        EXPECT_FLOAT_EQ(Stored(1, 2), c.stored) << c.position;
    }

    const int bypassRow = engine.DspGetBypassParameterForEffectInSection(Chain::kSectionStomp1);
    // The stored row means "bypassed", the opposite of the controller's sense. So 1.0 is stored as
    // 0.0 and the effect plays, while 0.2 is stored as 1.0 and it is bypassed.
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp1, bypassRow, 1.0f); // top of the controller = on
    EXPECT_FLOAT_EQ(Stored(1, bypassRow), 0.0f);
    EXPECT_FALSE(engine.SectionBypassed(Chain::kSectionStomp1));
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp1, bypassRow, 0.2f);
    EXPECT_FLOAT_EQ(Stored(1, bypassRow), 1.0f);
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionStomp1));

    Select(Chain::kSectionStomp2, 0); // delay: row 5 (tempo sync) is a switch
    ASSERT_NE(engine.GetParameterStateType(Chain::kSectionStomp2, 5), 0);
    // A switch turns on strictly above the middle: 0.51 stores 1.0, but 0.5 itself stores 0.0.
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp2, 5, 0.51f);
    EXPECT_FLOAT_EQ(Stored(2, 5), 1.0f);
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp2, 5, 0.5f);
    EXPECT_FLOAT_EQ(Stored(2, 5), 0.0f);
    // State type 0 marks a continuous control, whose position passes through unchanged.
    ASSERT_EQ(engine.GetParameterStateType(Chain::kSectionStomp2, 0), 0);
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp2, 0, 0.37f);
    EXPECT_FLOAT_EQ(Stored(2, 0), 0.37f);
}

TEST_F(DspEngineParameters, MidiAddressesTheAmpControlsByTheirInterfaceNumbers)
{
    Select(Chain::kSectionAmp, 0); // rows 10, 11, 12
    // Remembered because number 11 means two things here: the bypass when it arrives by MIDI, the
    // cabinet when it is a stored row.
    const float cabinet = Stored(5, 11);
    // Interface number 11 lands in stored row 10. Without that translation, the 1.0 would be
    // written to row 11 and change the cabinet.
    engine.OnMidiDspParameterUpdate(Chain::kSectionAmp, 11, 1.0f); // bypass: controller top = not bypassed
    EXPECT_FALSE(engine.SectionBypassed(Chain::kSectionAmp));
    EXPECT_FLOAT_EQ(Stored(5, 10), 0.0f);
    engine.OnMidiDspParameterUpdate(Chain::kSectionAmp, 11, 0.0f);
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionAmp));
    EXPECT_FLOAT_EQ(Stored(5, 11), cabinet) << "the cabinet row must not move";
}

TEST_F(DspEngineParameters, ATiltSteeredWahTakesParameterZeroAwayFromMidi)
{
    Select(Chain::kSectionStomp2, 4); // wah; row 2 is its tilt switch
    Select(Chain::kSectionAmp, 0);
    engine.DspSetParameter(Chain::kSectionStomp2, 2, 1.0f);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "checkAccelerometerActivation"), host.calls.end());
    EXPECT_TRUE(engine.GetNeedsAccelerometer());

    const float amp0 = Stored(5, 0);
    // The wah sits in another section, yet while tilt steers it, parameter 0 of the amp is closed
    // to MIDI as well. Parameter 1 stays open.
    engine.OnMidiDspParameterUpdate(Chain::kSectionAmp, 0, 0.9f);
    EXPECT_FLOAT_EQ(Stored(5, 0), amp0);
    engine.OnMidiDspParameterUpdate(Chain::kSectionAmp, 1, 0.9f);
    EXPECT_FLOAT_EQ(Stored(5, 1), 0.9f);

    // From the render thread the motion-sensor check waits for the idle tick.
    host.calls.clear();
    // Switching the tilt off by MIDI queues the host call instead of making it. The list stays
    // empty until RunMainThreadTasks, which then delivers exactly one call.
    engine.OnMidiDspParameterUpdate(Chain::kSectionStomp2, 2, 0.0f);
    EXPECT_TRUE(host.calls.empty());
    engine.RunMainThreadTasks();
    EXPECT_EQ(host.calls, std::vector<std::string>{"checkAccelerometerActivation"});
    EXPECT_FALSE(engine.GetNeedsAccelerometer());
}

TEST_F(DspEngineParameters, RetainedPositionsComeBackExceptTheBypass)
{
    Select(Chain::kSectionStomp1, 0);
    const int bypassRow = engine.DspGetBypassParameterForEffectInSection(Chain::kSectionStomp1);
    engine.DspSetParameter(Chain::kSectionStomp1, 0, 0.8f);
    engine.DspSetParameter(Chain::kSectionStomp1, bypassRow, 0.0f);
    // Going to another model and back is what makes the engine save and restore the positions. The
    // 0.8 returns, but the bypass goes back to its factory value 1.0.
    Select(Chain::kSectionStomp1, 3);
    Select(Chain::kSectionStomp1, 0);
    EXPECT_FLOAT_EQ(Stored(1, 0), 0.8f);
    EXPECT_FLOAT_EQ(Stored(1, bypassRow), engine.DspGetFactoryParameter(Chain::kSectionStomp1, bypassRow));
    EXPECT_FLOAT_EQ(Stored(1, bypassRow), 1.0f) << "a stomp starts switched off";

    // With retaining off, the same round trip gives the factory value, even though 0.8 was kept
    // earlier.
    engine.SetRetainSettings(false);
    Select(Chain::kSectionStomp1, 3);
    Select(Chain::kSectionStomp1, 0);
    EXPECT_FLOAT_EQ(Stored(1, 0), engine.DspGetFactoryParameter(Chain::kSectionStomp1, 0));
}

TEST_F(DspEngineParameters, SelectionWritesCodesAndMapsToTheChainsModels)
{
    // Index 11 is the empty slot: a real selection with its own code and index, but bypassed.
    Select(Chain::kSectionStomp2, 11);
    EXPECT_EQ(engine.CurrentPreset().sections[2].code, "empty");
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionStomp2));
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionStomp2), 11);

    // Selection indexes and the chain's model numbers are separate numberings, so they must go
    // through these tables: stomp 0 is chain model 2. The result is -1 for the empty slot 11 and
    // for 45, one past the end.
    const std::pair<int, int> stomps[] = {{0, 2}, {25, 22}, {22, 24}, {11, -1}, {17, 17}, {44, 44}, {45, -1}};
    for (const auto& [index, chain] : stomps)
        EXPECT_EQ(EngineTables::ChainStompForIndex(index), chain) << index;
    const std::pair<int, int> amps[] = {{0, 1}, {3, 5}, {4, 4}, {19, 20}, {20, 23}, {25, 28}, {26, -1}};
    for (const auto& [index, chain] : amps)
        EXPECT_EQ(EngineTables::ChainAmpForIndex(index), chain) << index;

    host.calls.clear();
    engine.DspSelectStompOrAmp(Chain::kSectionStomp1, 45, true); // outside the stomp space: ignored
    // No amp was selected before, so the index must still be -1 after the refused 26, and the host
    // must hear nothing.
    engine.DspSelectStompOrAmp(Chain::kSectionAmp, 26, true);
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionAmp), -1);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DspEngineParameters, OnlyAVocalEffectInTheFirstSlotForcesTheAmpBypass)
{
    // The same effect in the second slot comes first, while the call list is still empty, to show
    // that the slot matters and not just the effect.
    Select(Chain::kSectionStomp2, 24);
    EXPECT_TRUE(host.calls.empty());
    Select(Chain::kSectionStomp1, 24);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "enforceBypassForCNFX");
}

TEST_F(DspEngineParameters, DivisionPositionsPickTheirTableEntry)
{
    // The 13 entries are reached by cutting off position times 12: 0.999 gives 11.988 and so entry
    // 11, and only 1.0 or more reaches entry 12. Positions outside 0 to 1 are held at the ends.
    const struct {
        float position;
        int entry;
        std::string_view delayLabel;
    } cases[] = {{1.0f, 12, "1/2d"}, {0.999f, 11, "1/2t"}, {0.0f, 0, "1/32"}, {2.0f, 12, "1/2d"}, {-0.5f, 0, "1/32"}};
    for (const auto& c : cases) {
        const int entry = EngineTables::DivisionEntryForPosition(c.position);
        EXPECT_EQ(entry, c.entry) << c.position;
        EXPECT_EQ(EngineTables::cDivisionsMapDivisions1[static_cast<size_t>(entry)].label, c.delayLabel);
    }
    EXPECT_EQ(EngineTables::cDivisionsMapDivisions2[0].label, "1/2d"); // slowest rate first
    EXPECT_EQ(EngineTables::cDivisionsMapDivisions2[12].label, "1/32");
}

TEST_F(DspEngineParameters, MachineStringsMapToDeviceNumbers)
{
    // Unknown and empty names map to 0; a simulator name gets the same number as x86_64.
    const std::pair<std::string_view, int> cases[] = {{"iPad3,4", 19},           {"x86_64", 3},   {"Linux", 0},
                                                      {"iPhone Simulator 2", 3}, {"iPod4,1", 14}, {"", 0}};
    for (const auto& [machine, device] : cases)
        EXPECT_EQ(DspEngine::DeviceModelForMachine(machine), device) << machine;
    host.machine = "iPad2,6";
    engine.DectectDevice();
    EXPECT_EQ(host.platformIndex, 21);
}

// The row catalogues and the count functions are separate sources for the same number. Going
// through each model shows when one was changed without the other. Indexes outside the catalogue
// count 0 rows.
TEST(EngineTables, RowCountsAreTheCatalogues)
{
    for (int amp = 0; amp < ProductCodes::kAmpCount; ++amp)
        EXPECT_EQ(static_cast<int>(AmpParameterRows(amp).size()), EngineTables::AmpParametersCount(amp)) << amp;
    for (int stomp = 0; stomp < ProductCodes::kStompCount; ++stomp)
        EXPECT_EQ(static_cast<int>(StompParameterRows(stomp).size()), EngineTables::StompParametersCount(stomp))
            << stomp;
    EXPECT_EQ(EngineTables::AmpParametersCount(-1), 0);
    EXPECT_EQ(EngineTables::StompParametersCount(ProductCodes::kStompCount), 0);
}

} // namespace
