/*
 * Checks the parameter rows of the amp and stomp models through EngineParameterMapper, which turns
 * a row's default into a control position, and a position into a DSP value or a display text. The
 * first tests sweep the catalogue and hold rules that follow from a row's curve, format or name.
 * The later ones look rows up by name and compare them with tables of expected numbers and texts.
 * Defaults go through their position first, so an error there also shows in the value and the
 * text. The tests share no changing state.
 */
#include "Application/Sources/Catalogue/EngineParameterMapper.h"

#include "CatalogueRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using CatalogueTest::FindRow;

// Calls f for every row of the rig's catalogue.
template <typename F>
void ForEachRow(F f)
{
    // Amps come first, then stomps. A row listed under two models is visited once for each, which
    // matters to callers that count.
    for (int i = 0; i < cAmpModelCount; ++i)
        for (const auto& row : AmpParameterRows(i))
            f(row);
    for (int i = 0; i < cStompModelCount; ++i)
        for (const auto& row : StompParameterRows(i))
            f(row);
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size check has to come first: the sizes are unsigned, so the subtraction would wrap for
    // a text shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(ParameterRowDefaults, EveryDefaultIsAFinitePositionAndNamesStayInTheirTables)
{
    ForEachRow([](const tParameterInfo& row) {
        const float position = EngineParameterMapper::DefaultAsUIValue(&row);
        EXPECT_TRUE(std::isfinite(position)) << row.name;
        EXPECT_TRUE(std::isfinite(EngineParameterMapper::UIToDspValue(&row, position))) << row.name;
        // Name-table rows keep their index inside the table over the whole travel.
        const int curve = row.displayCurve;
        if (curve == kCurveDivisions || curve == kCurveDivisionsReversed || curve == kCurveIntervals1 ||
            curve == kCurveIntervals2 || curve == kCurveNoteNames) {
            // Both ends and the middle of the travel must give a text. An index that runs off its
            // table at either end is most likely to show at 0 or 1.
            for (float x : {0.0f, 0.5f, 1.0f}) {
                EXPECT_NE(EngineParameterMapper::UIToDisplayText(&row, x), "") << row.name << " at " << x;
            }
        }
    });
}

TEST(ParameterRowDefaults, HiddenKnobsSitAtZeroReadNothingAndPassTheirPosition)
{
    int hidden = 0;
    ForEachRow([&](const tParameterInfo& row) {
        // Only an empty format string marks a hidden knob. Null is tested first because the second
        // test reads the first character, and rows without a format are passed over.
        if (row.displayFormat == nullptr || row.displayFormat[0] != '\0')
            return;
        ++hidden;
        // The empty display range must not turn the default into 0/0.
        EXPECT_EQ(EngineParameterMapper::DefaultAsUIValue(&row), 0.0f) << row.name;
        EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&row, 0.3f), "") << row.name;
        EXPECT_EQ(EngineParameterMapper::UIToDspValue(&row, 0.3f), 0.3f) << row.name;
    });
    // The exact count keeps the checks above from passing with no row matched, and fails when a
    // hidden row is added or lost.
    EXPECT_EQ(hidden, 37);
}

TEST(ParameterRowDefaults, CabinetAndMicrophoneCarryTheirIndexAndStompsStartBypassed)
{
    ForEachRow([](const tParameterInfo& row) {
        const std::string name = row.name;
        if (name == "CabModel" || name == "MicModel") {
            // These rows are not scaled to a 0 to 1 travel: the default is the position itself,
            // and position 12 stays 12 as DSP value and reads "12".
            EXPECT_EQ(EngineParameterMapper::DefaultAsUIValue(&row), row.defaultValue);
            EXPECT_EQ(EngineParameterMapper::UIToDspValue(&row, 12.0f), 12.0f);
            EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&row, 12.0f), "12");
        }
    });
    // Only the stomps are swept here, since the rule does not hold for amps: "LeadAmp Bypass"
    // reads "0" at its default.
    for (int i = 0; i < cStompModelCount; ++i)
        for (const auto& row : StompParameterRows(i)) {
            const std::string name = row.name;
            // The leading space limits the match to names with a word before "Bypass". "DistWah
            // Dist Bypass" is exempt, and "Empty none" follows the rule despite its name.
            if ((EndsWith(name, " Bypass") && name != "DistWah Dist Bypass") || name == "Empty none") {
                EXPECT_EQ(EngineParameterMapper::DefaultAsUIValue(&row), 1.0f) << name;
            }
        }
}

struct DefaultCase {
    const char* name;
    float position;                  // DefaultAsUIValue
    float dsp;                       // UIToDspValue at that position
    // Without a value the text is not compared. That differs from "", which demands an empty text,
    // as for "CrunchAmp knob5".
    std::optional<std::string> text; // UIToDisplayText at that position
};

TEST(ParameterRowDefaults, FactoryDefaultsGiveTheirPositionsValuesAndTexts)
{
    // Fractions show how a position arises: "Metal W EQ 500Hz" has -5.2 on a scale from -15 to 15,
    // so (-5.2 + 15) / 30 = 0.3267. The DSP value may use another scale than the text: "DistWah
    // Tilt" at 0.5 gives 5.5 but reads "5".
    const DefaultCase cases[] = {
        {"Delay Feedback", 0.5f, 0.45f, "5.0"},
        {"Delay BpmDivisions", 1.0f / 3.0f, 1.0f / 3.0f, "1/8"},
        {"Flanger BpmDivisions", 5.0f / 12.0f, 5.0f / 12.0f, "1/4"},
        {"Phazer BpmDivisions", 2.0f / 12.0f, 2.0f / 12.0f, "1/2"},
        {"EnvFilter CutOff", 200.0f / 3400.0f, 200.0f / 3400.0f, "300 Hz"},
        {"ParaEQ Freq", 0.5f, 1000.0f, {}},
        {"ParaEQ Q", 0.5f, 0.7f, "0.7"},
        {"Reverb Swell", 1.0f / 6.0f, 2.8333333f, "2.5"},
        {"Limiter Out", 14.0f / 15.0f, -1.0f, "-1.0"},
        {"ParaEQ Gain", 0.5f, 0.0f, "0.0"},
        {"Double Pan", 1.0f, 1.0f, "100.0 R"},
        {"Double Mix", 0.42f, 0.42f, "42.0%"},
        {"Double Mode", 2.0f, 2.0f, {}},
        {"DravelCompressor CompType", 1.0f / 3.0f, 1.0f, {}},
        {"DeEsser Output", 0.5f, 1.0f, "0.0"},
        {"DeEsser Type", 1.0f, 1.0f, "2"},
        {"Choir Scale", 1.0f, 1.0f, {}},
        {"Choir Voice Selector", 0.0f, 0.0f, {}},
        {"Choir Voice1 Interval", 2.0f, 2.0f, "2"},
        {"Choir Voice2 Interval", -3.0f, -3.0f, "-3"},
        {"Choir Voice3 Interval", 0.0f, 0.0f, "0"},
        {"PitchFix Key", 0.0f, 0.0f, {}},
        {"PitchFix Mode", 0.5f, 1.0f, "2"},
        {"PitchFix Scale", 0.0f, 0.0f, "1"},
        {"Wharmonator Harm", 0.5f, 5.0f, "+4 +5"},
        {"Gate Mode", 0.5f, 0.5f, "0.5"},
        {"DistWah Tilt", 0.5f, 5.5f, "5"},
        {"Echo Jaunt Time", 0.48050505f, 485.7f, "486"},
        {"The Rattler Rate", 0.56596596f, 0.56596596f, "566"},
        {"Boost Level", 0.8f, 16.0f, "16.0"},
        {"B-15R Frequency", 1.0f, 4.0f, "5.0"},
        {"'65Ostrel Bright", 1.0f, 1.0f, "-"},
        {"Metal W EQ 500Hz", (-5.2f + 15.0f) / 30.0f, (-5.2f + 15.0f) / 30.0f, "-5.2"},
        {"CrunchAmp knob5", 0.0f, 0.0f, ""},
        {"BassAmp knob6", 0.1f, 0.1f, "1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tParameterInfo* row = FindRow(c.name);
        ASSERT_NE(row, nullptr);
        const float position = EngineParameterMapper::DefaultAsUIValue(row);
        EXPECT_NEAR(position, c.position, 1e-5f);
        // The tolerance grows with the expected value, about 0.0049 at 485.7, and the added 1e-6
        // leaves room for rounding where 0 is expected.
        EXPECT_NEAR(EngineParameterMapper::UIToDspValue(row, position), c.dsp, std::fabs(c.dsp) * 1e-5f + 1e-6f);
        if (c.text) {
            EXPECT_EQ(EngineParameterMapper::UIToDisplayText(row, position), *c.text);
        }
    }
}

// Here the position is given rather than taken from the default, and the text is always compared.
struct TravelCase {
    const char* name;
    float position;
    float dsp;
    const char* text;
};

TEST(ParameterRowDefaults, RowsMapTheEndsOfTheirTravel)
{
    // "DeEsser Output" shows decibels but passes on a linear gain: 15 dB is 10^(15/20) = 5.6234.
    // "Choir Key" spreads twelve notes over the travel, so its top end is index 11.
    const TravelCase cases[] = {
        {"Delay Feedback", 1.0f, 0.9f, "10.0"},
        {"B-15R Frequency", 0.0f, 0.0f, "1.0"},
        {"DeEsser Output", 1.0f, 5.6234131f, "15.0"},
        {"Wharmonator Bend", 0.0f, 0.0f, "+Oct"},
        {"Wharmonator Bend", 1.0f, 4.0f, "-2Oct"},
        {"Choir Key", 0.0f, 0.0f, "C"},
        {"Choir Key", 1.0f, 11.0f, "B"},
        {"DistWah Tilt", 0.0f, 1.0f, "0"},
        {"DistWah Tilt", 1.0f, 10.0f, "10"},
        {"CrunchAmp knob5", 0.7f, 0.7f, ""},
        {"Flanger BpmDivisions", 1.0f, 1.0f, "1/32"},
    };
    for (const auto& c : cases) {
        // The position belongs in the trace because some rows appear once for each end.
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.position));
        const tParameterInfo* row = FindRow(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(EngineParameterMapper::UIToDspValue(row, c.position), c.dsp, std::fabs(c.dsp) * 1e-5f + 1e-6f);
        EXPECT_EQ(EngineParameterMapper::UIToDisplayText(row, c.position), c.text);
    }
}

// What a player reads beside a control straight after choosing the model: units, signs and
// rounding, for a sample of rows of every kind across the amps and the stomps.
TEST(ParameterRowDefaults, DefaultTextsReadAsAPlayerExpects)
{
    // The text can scale the unit: "ParaEQ Freq" has a DSP value of 1000 at its default and reads
    // "1.00 kHz". Rows of the same kind may differ in decimals, as the two BpmSync rows do.
    const std::pair<const char*, const char*> cases[] = {
        {"CleanAmp Volume", "7.1"},
        {"LeadAmp Bypass", "0"},
        {"BassAmp Gain", "7.0"},
        {"'59Lowmark Presence", "3.1"},
        {"SLO-100 Normal Gain", "8.4"},
        {"Metal W EQ 1KHz", "-0.9"},
        {"Metal W EQ 16KHz", "1.5"},
        {"Delay Time", "360"},
        {"Delay BpmSync", "0.0"},
        {"Flanger BpmSync", "0"},
        {"ParaEQ Freq", "1.00 kHz"},
        {"Limiter Limit", "8.0"},
        {"TapeEcho Time", "360"},
        {"Choir Voice1 Pan", "100.0 R"},
        {"Choir Voice3 Pan", "C"},
        {"Choir Mix", "25.0%"},
        {"Morph Y", "0.0"},
        {"Gate Led", "0.0"},
        {"/Delay Time", "500"},
        {"Reverb Bypass", "1"},
    };
    for (const auto& [name, text] : cases) {
        const tParameterInfo* row = FindRow(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(EngineParameterMapper::UIToDisplayText(row, EngineParameterMapper::DefaultAsUIValue(row)), text)
            << name;
    }
}

} // namespace
