/*
 * Checks the conversion of a knob position into the value the DSP gets, the value shown and its
 * text, and the ways back from a shown value or a default to a position. Rows are built by hand,
 * so each curve is tested over a known range without the catalogue. A case table covers the
 * forward direction and the defaults, a round trip covers the inverse, and the last tests cover
 * allocation, positions outside the range and null rows.
 */
#include "Application/Sources/Catalogue/EngineParameterMapper.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// A row whose display and DSP sides share one curve and one range.
tParameterInfo CurveRow(int curve, float lo, float hi, const char* format = "%02.1f", float defaultValue = 0.0f)
{
    return tParameterInfo{0, "Test Row", defaultValue, lo, hi, format, curve, 0.0f, 1.0f, lo, hi, curve, false};
}

// The display ratio is 1/(1 - y), with y running from altMin to altMax. With 0.9833 the top reads
// 1/0.0167 = 59.88, so the full position stays finite; the DSP side keeps its plain 0 to 1.
tParameterInfo RatioRow(float altMin, float altMax, float defaultValue)
{
    tParameterInfo row = CurveRow(kCurveRatio, 0.0f, 1.0f, "%1.1f:1", defaultValue);
    row.altMin = altMin;
    row.altMax = altMax;
    return row;
}

// An empty optional skips that check. The tolerance is relative to the expected value, with 1e-6
// added so that an expected 0 still leaves some room: 1000 at 1e-4 allows about 0.1. It does not
// apply to defaultPosition, which is held to a fixed 1e-5.
struct CurveCase {
    const char* what;
    tParameterInfo row;
    float position;
    std::optional<float> dsp;
    std::optional<float> display;
    std::optional<std::string> text;
    std::optional<float> defaultPosition;
    float tolerance = 1e-5f;
};

// Divisions and intervals hand the DSP the position itself and show an index: 0.25 gives 0.25 and
// 3. Send and note names give the index on both sides. Pan texts give the size and a side, and the
// reversed curve swaps the sides, so -4 reads 4.0 R.
TEST(EngineParameterMapper, CurvesMapPositionsToValuesTextsAndDefaults)
{
    const float inf = INFINITY;
    // Defaults are stored as values, not positions: -3.5 over -15 to 15 is (-3.5 + 15) / 30 =
    // 0.3833. The ratio default leaves out altMax: 3:1 gives 1 - 1/3 = 2/3, and that position then
    // shows 1/(1 - 0.9833 * 2/3) = 2.903, hence 2.9:1. The choice between Hz and kHz is made
    // before rounding, so 999.6 reads 1000 Hz. The identity curve is not held to its range: 12
    // passes through a row of 0 to 4.
    const CurveCase cases[] = {
        {"frequency curve at 0", CurveRow(kCurvePower1, 20, 20000), 0.0f, 20.0f, 20.0f, "20 Hz", {}},
        {"frequency curve at 1", CurveRow(kCurvePower1, 20, 20000), 1.0f, 20000.0f, 20000.0f, "20.00 kHz", {}},
        {"frequency curve puts 1000 at the middle",
         CurveRow(kCurvePower1, 20, 20000, "%02.0f", 1000.0f),
         0.5f,
         1000.0f,
         1000.0f,
         {},
         0.5f,
         1e-4f},
        {"kHz text starts only at 1000", CurveRow(kCurveFrequency, 0, 1000), 0.9996f, {}, 999.6f, "1000 Hz", {}, 1e-3f},
        {"Q curve puts 0.7 at the middle", CurveRow(kCurvePower2, 0.1f, 8, "%02.1f", 0.7f), 0.5f, 0.7f, 0.7f, "0.7",
         0.5f},
        {"track level at unity", CurveRow(kCurvePowerDb2, 0, 2, "%02.1f dB", 1.0f), 0.7272735f, 1.0f, 0.0f, "0.0 dB",
         0.7272735f},
        {"track level at the top",
         CurveRow(kCurvePowerDb2, 0, 2, "%02.1f dB"),
         1.0f,
         2.0f,
         6.0206f,
         "6.0 dB",
         {},
         1e-4f},
        {"send level at unity", CurveRow(kCurvePowerDb1, 0, 1, "%02.1f dB", 1.0f), 1.0f, 1.0f, 0.0f, "0.0 dB", 1.0f},
        {"send level at 0 is minus infinity", CurveRow(kCurvePowerDb1, 0, 1, "%02.1f dB", 0.0f), 0.0f, 0.0f, -inf,
         "-inf dB", 0.0f},
        {"ratio at 0", RatioRow(0, 0.9833f, 3.0f), 0.0f, 0.0f, 1.0f, "1.0:1", 2.0f / 3.0f},
        {"ratio at 1", RatioRow(0, 0.9833f, 3.0f), 1.0f, 1.0f, 59.88f, "59.9:1", {}, 0.01f},
        {"ratio at its default", RatioRow(0, 0.9833f, 3.0f), 2.0f / 3.0f, {}, 2.90303f, "2.9:1", {}, 1e-4f},
        {"pan hard left", CurveRow(kCurvePan, -100, 100), 0.0f, -100.0f, -100.0f, "100.0 L", {}},
        {"pan centre", CurveRow(kCurvePan, -100, 100, "%02.1f", 0.0f), 0.5f, 0.0f, 0.0f, "C", 0.5f},
        {"pan just right of centre reads as centre",
         CurveRow(kCurvePan, -100, 100),
         0.5001f,
         {},
         0.02f,
         "C",
         {},
         1e-3f},
        {"pan hard right", CurveRow(kCurvePan, -100, 100), 1.0f, 100.0f, 100.0f, "100.0 R", {}},
        {"reversed pan at 0", CurveRow(kCurvePanReversed, -4, 4), 0.0f, -4.0f, -4.0f, "4.0 R", {}},
        {"reversed pan at 1", CurveRow(kCurvePanReversed, -4, 4), 1.0f, 4.0f, 4.0f, "4.0 L", {}},
        {"divisions at the top", CurveRow(kCurveDivisions, 0, 12, nullptr), 1.0f, 1.0f, 12.0f, "1/2d", {}},
        {"divisions truncate", CurveRow(kCurveDivisions, 0, 12, nullptr, 4.0f), 0.25f, 0.25f, 3.0f, "1/16d",
         1.0f / 3.0f},
        {"reversed divisions at the top",
         CurveRow(kCurveDivisionsReversed, 0, 12, nullptr),
         1.0f,
         1.0f,
         12.0f,
         "1/32",
         {}},
        {"intervals at the top keep their blank",
         CurveRow(kCurveIntervals2, 0, 10, nullptr),
         1.0f,
         1.0f,
         10.0f,
         "-Oct +Oct ",
         {}},
        {"bend intervals", CurveRow(kCurveIntervals1, 0, 4, nullptr), 0.5f, 0.5f, 2.0f, "-2nd", {}},
        {"send effect names", CurveRow(kCurveSendFxNames, 0, 7, nullptr), 1.0f, 7.0f, 7.0f, "Dotted", {}},
        {"send delay names take the row's format",
         CurveRow(kCurveSendDelayNames, 0, 4, "%@t"),
         0.5f,
         2.0f,
         2.0f,
         "1/8t",
         {}},
        {"note names", CurveRow(kCurveNoteNames, 0, 11, nullptr), 1.0f, 11.0f, 11.0f, "B", {}},
        {"identity carries an index", CurveRow(kCurveIdentity, 0, 4, "%01.0f", 12.0f), 12.0f, 12.0f, 12.0f, "12",
         12.0f},
        {"linear", CurveRow(kCurveLinear, -15, 15, "%02.1f", -3.5f), 0.3833333f, -3.5f, -3.5f, "-3.5", 0.3833333f},
        {"percent", CurveRow(kCurveLinear, 0, 100, "%02.1f%%", 42.0f), 0.42f, 42.0f, 42.0f, "42.0%", 0.42f, 1e-4f},
        {"inverted linear", CurveRow(kCurveLinearInverted, 0, 10, "%02.1f", 7.5f), 0.25f, 7.5f, 7.5f, "7.5", 0.25f},
        {"gain to dB", CurveRow(kCurveLinearToDb, 0, 1, "%02.1f dB", -6.0206f), 0.5f, -6.0206f, -6.0206f, "-6.0 dB",
         0.5f, 1e-4f},
        {"dB to gain", CurveRow(kCurveDbToGain, -15, 15, "%02.1f", 1.0f), 0.5f, 1.0f, 1.0f, "1.0", 0.5f},
        {"dB to gain at the top", CurveRow(kCurveDbToGain, -15, 15), 1.0f, 5.6234f, 5.6234f, "5.6", {}, 1e-4f},
        {"no format reads a dash", CurveRow(kCurveLinear, 0, 1, nullptr), 1.0f, 1.0f, 1.0f, "-", {}},
        {"unknown curve reads as 0", CurveRow(20, 0, 10, "%02.1f", 5.0f), 0.7f, 0.0f, 0.0f, "0.0", 0.0f},
        {"negative curve reads as 0", CurveRow(-1, 0, 10, "%02.1f", 5.0f), 0.7f, 0.0f, 0.0f, "0.0", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dsp) {
            EXPECT_NEAR(EngineParameterMapper::UIToDspValue(&c.row, c.position), *c.dsp,
                        std::fabs(*c.dsp) * c.tolerance + 1e-6f);
        }
        if (c.display) {
            const float display = EngineParameterMapper::UIToDisplayValue(&c.row, c.position);
            // EXPECT_NEAR cannot serve here, as the difference of two equal infinities is NaN.
            if (std::isinf(*c.display)) {
                EXPECT_EQ(display, *c.display);
            } else {
                EXPECT_NEAR(display, *c.display, std::fabs(*c.display) * c.tolerance + 1e-6f);
            }
        }
        if (c.text) {
            EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&c.row, c.position), *c.text);
        }
        if (c.defaultPosition) {
            EXPECT_NEAR(EngineParameterMapper::DefaultAsUIValue(&c.row), *c.defaultPosition, 1e-5f);
        }
    }
}

TEST(EngineParameterMapper, DisplayToUIValueUndoesTheDisplayCurve)
{
    // The ratio row uses the full 0 to 1 here, since 1/(1 - x) and 1 - 1/ratio undo each other
    // only then. The positions stay short of 1, where that ratio would divide by zero.
    const tParameterInfo rows[] = {
        CurveRow(kCurveLinear, -15, 15),      CurveRow(kCurveLinearInverted, 1, 12),
        CurveRow(kCurveLinearToDb, 0.1f, 2),  CurveRow(kCurveDbToGain, -15, 15),
        CurveRow(kCurveFrequency, 100, 3500), CurveRow(kCurvePower1, 20, 20000),
        CurveRow(kCurvePower2, 0.1f, 8),      CurveRow(kCurvePan, -100, 100),
        CurveRow(kCurveNoteNames, 0, 11),     RatioRow(0, 1, 1),
    };
    for (const auto& row : rows)
        for (float x : {0.05f, 0.3f, 0.5f, 0.9f}) {
            const float display = EngineParameterMapper::UIToDisplayValue(&row, x);
            EXPECT_NEAR(EngineParameterMapper::DisplayToUIValue(&row, display), x, 2e-5f)
                << "curve " << row.displayCurve << " at " << x;
        }

    // The dB power curves take the linear gain back, not the dB they show.
    for (int curve : {kCurvePowerDb1, kCurvePowerDb2}) {
        const auto row = CurveRow(curve, 0, 2);
        // The gain is taken from the DSP side. Defaults of such rows are gains too: 1.0 means 0.0
        // dB, not 1 dB.
        const float gain = EngineParameterMapper::UIToDspValue(&row, 0.4f);
        EXPECT_NEAR(EngineParameterMapper::DisplayToUIValue(&row, gain), 0.4f, 1e-5f) << "curve " << curve;
    }
}

TEST(EngineParameterMapper, DspConversionAllocatesNothing)
{
    const tParameterInfo rows[] = {CurveRow(kCurveLinear, 0, 1), CurveRow(kCurveDbToGain, -15, 15),
                                   CurveRow(kCurvePower1, 20, 20000), CurveRow(kCurvePowerDb2, 0, 2)};
    // The rows stand ready before counting starts. The step of 0.125 is exact in binary, so x
    // reaches 1.0 and each row gets nine conversions; the sum is checked at the end so that their
    // results are used.
    float sum = 0.0f;
    TestSupport::AllocationCounter counter;
    for (const auto& row : rows)
        for (float x = 0.0f; x <= 1.0f; x += 0.125f)
            sum += EngineParameterMapper::UIToDspValue(&row, x);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(EngineParameterMapper, NameTablesOutsideTheirRangeAndNullRowsGiveNoText)
{
    // Over 0 to 12, position 2 gives index 24 and -0.5 gives -6, both outside the names. NaN has
    // to be caught before any conversion to int, which is undefined for it. For the notes below,
    // 1.1 * 11 = 12.1 lands one past B at 11.
    const auto divisions = CurveRow(kCurveDivisions, 0, 12, nullptr);
    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&divisions, 2.0f), "");
    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&divisions, -0.5f), "");
    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&divisions, NAN), "");
    const auto notes = CurveRow(kCurveNoteNames, 0, 11, nullptr);
    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(&notes, 1.1f), "");

    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(nullptr, 0.5f), "");
    EXPECT_EQ(EngineParameterMapper::UIToDspValue(nullptr, 0.5f), 0.0f);
    EXPECT_EQ(EngineParameterMapper::DefaultAsUIValue(nullptr), 0.0f);
}

} // namespace
