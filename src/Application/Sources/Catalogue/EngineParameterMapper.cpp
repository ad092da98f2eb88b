/*
 * Converts a control's position to a model value, a display value and a text, and a display value
 * back to a position, by switching on the row's curve numbers. The two sides are independent:
 * UIToDspValue reads dspCurve and the DSP range, the display methods read displayCurve and the
 * display ranges. UIToDisplayText first calls UIToDisplayValue, then picks a number format or a
 * name table for the result. A new curve needs a case on each side and in the inverse, where an
 * unlisted number gives 0.
 */
#include "Application/Sources/Catalogue/EngineParameterMapper.h"

#include "Application/Sources/Catalogue/DisplayTextFormat.h"
#include "Application/Sources/Catalogue/MusicMapper.h"
#include "Application/Sources/Catalogue/ParameterNameTables.h"
#include "Dorvek/TK/TK_Utils.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cmath>

using Vorn::Dorvek::TK::Utils;

namespace {
// Exponents of the power curves, and the exponents of their inverses.
struct PowerLaw {
    float exponent;
    float inverse;
};
// The two numbers of a pair are reciprocals and must change together, or DisplayToUIValue no
// longer undoes the curve. With kPower1, position 0.5 gives 0.5^4.35, about 0.049, so a range of
// 20 to 20000 has about 1000 at its middle.
constexpr PowerLaw kPower1{4.34963083f, 0.229904562f};
constexpr PowerLaw kPower2{3.71880007f, 0.268903941f};
constexpr PowerLaw kPowerDb1{2.75808692f, 0.362570167f};
constexpr PowerLaw kPowerDb2{2.17660999f, 0.459430039f};

float Linear(float x, float lo, float hi) { return lo + x * (hi - lo); }

float LinearInverted(float x, float lo, float hi)
{
    return float(double(lo) + (1.0 - double(x)) * (double(hi) - double(lo)));
}

float Power(float x, float lo, float hi, PowerLaw law) { return lo + (hi - lo) * std::pow(x, law.exponent); }

// Where d stands in [lo, hi], as a fraction; an empty range puts everything at 0, so a hidden
// knob never turns into NaN (which would be stored into every preset).
float Fraction(float d, float lo, float hi)
{
    const float span = hi - lo;
    return span == 0.0f ? 0.0f : (d - lo) / span;
}

// d must not lie on the far side of lo: a negative fraction raised to a fractional exponent is
// NaN.
float PowerInverse(float d, float lo, float hi, PowerLaw law) { return std::pow(Fraction(d, lo, hi), law.inverse); }

// The range test is written as a negation so that NaN fails it, and it comes before the cast
// because converting an out-of-range float to int is undefined. A value of -0.5 still reads entry
// 0.
template <std::size_t N>
const char* NameAt(const std::array<const char*, N>& names, float value)
{
    // Truncation toward zero; the rows' ranges keep the index inside the table, and anything
    // else (NaN included) reads as no name.
    if (!(value > -1.0f && value < float(N)))
        return "";
    return names[std::size_t(int(value))];
}

std::string FrequencyText(float v)
{
    if (v >= 1000.0f)
        return DisplayTextFormat::FormatNumber("%2.2f kHz", double(v) / 1000.0);
    return DisplayTextFormat::FormatNumber("%.0f Hz", double(v));
}

// Pan text: negative values on the left when leftIsNegative, else on the right; a text that
// reads as the number 0 (as "0.0 R", or "-" which has no number) is the centre "C".
std::string PanText(float v, bool leftIsNegative)
{
    std::string text = "-";
    if (v != 0.0f) {
        const bool left = (v < 0.0f) == leftIsNegative;
        text = DisplayTextFormat::FormatNumber(left ? "%01.1f L" : "%01.1f R", std::fabs(double(v)));
    }
    // The check runs on the rounded text, not on v, so 0.04, which prints as 0.0, also reads "C".
    // from_chars stops at the blank before the letter.
    double leading = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), leading);
    if (parsed.ec != std::errc{} || leading == 0.0)
        return "C";
    return text;
}

std::string RowFormatText(const tParameterInfo& row, float v)
{
    // FormatNumber would turn a null format into "", so the dash is decided here; an empty but
    // non-null format still gives "".
    if (row.displayFormat == nullptr)
        return "-";
    return DisplayTextFormat::FormatNumber(row.displayFormat, double(v));
}
} // namespace

bool EngineParameterMapper::PassesPositionUnchanged(const tParameterInfo& row)
{
    switch (row.dspCurve) {
    case kCurveIdentity:
    case kCurveDivisions:
    case kCurveDivisionsReversed:
    case kCurveRatio:
    case kCurveIntervals1:
    case kCurveIntervals2: return true;
    default: return false;
    }
}

float EngineParameterMapper::UIToDspValue(const tParameterInfo* row, float x)
{
    if (row == nullptr)
        return 0.0f;
    const float lo = row->dspMin;
    const float hi = row->dspMax;
    // These curves ignore dspMin and dspMax. Leaving here means the switch below has no case for
    // them, and its default is left for unknown numbers.
    if (PassesPositionUnchanged(*row))
        return x;
    switch (row->dspCurve) {
    case kCurveLinear:
    case kCurveFrequency:
    case kCurvePan:
    case kCurvePanReversed:
    case kCurveSendFxNames:
    case kCurveSendDelayNames:
    case kCurveNoteNames: return Linear(x, lo, hi);
    case kCurveLinearInverted: return LinearInverted(x, lo, hi);
    case kCurveLinearToDb: return Utils::Linear2dB(Linear(x, lo, hi));
    case kCurveDbToGain: return Utils::dB2Linear(Linear(x, lo, hi));
    case kCurvePower1: return Power(x, lo, hi, kPower1);
    case kCurvePower2: return Power(x, lo, hi, kPower2);
    case kCurvePowerDb1: return Power(x, lo, hi, kPowerDb1);
    case kCurvePowerDb2: return Power(x, lo, hi, kPowerDb2);
    default: return 0.0f;
    }
}

float EngineParameterMapper::UIToDisplayValue(const tParameterInfo* row, float x)
{
    if (row == nullptr)
        return 0.0f;
    const float lo = row->displayMin;
    const float hi = row->displayMax;
    switch (row->displayCurve) {
    case kCurveIdentity: return x;
    case kCurveLinear:
    case kCurveFrequency:
    case kCurveDivisions:
    case kCurveDivisionsReversed:
    case kCurvePan:
    case kCurvePanReversed:
    case kCurveSendFxNames:
    case kCurveSendDelayNames:
    case kCurveNoteNames:
    case kCurveIntervals1:
    case kCurveIntervals2: return Linear(x, lo, hi);
    case kCurveLinearInverted: return LinearInverted(x, lo, hi);
    case kCurveLinearToDb: return Utils::Linear2dB(Linear(x, lo, hi));
    case kCurveDbToGain: return Utils::dB2Linear(Linear(x, lo, hi));
    case kCurvePower1: return Power(x, lo, hi, kPower1);
    case kCurvePower2: return Power(x, lo, hi, kPower2);
    case kCurvePowerDb1: return Utils::Linear2dB(Power(x, lo, hi, kPowerDb1));
    case kCurvePowerDb2: return Utils::Linear2dB(Power(x, lo, hi, kPowerDb2));
    // With an alternative range of 0 to 1, position 0.75 gives 1 / 0.25 = 4. The mapped value must
    // stay below 1, since at 1 the division gives infinity.
    case kCurveRatio: return 1.0f / (1.0f - Linear(x, row->altMin, row->altMax));
    default: return 0.0f;
    }
}

float EngineParameterMapper::DisplayToUIValue(const tParameterInfo* row, float d)
{
    if (row == nullptr)
        return 0.0f;
    const float lo = row->displayMin;
    const float hi = row->displayMax;
    switch (row->displayCurve) {
    case kCurveIdentity: return d;
    case kCurveLinear:
    case kCurveFrequency:
    case kCurveDivisions:
    case kCurveDivisionsReversed:
    case kCurvePan:
    case kCurvePanReversed:
    case kCurveSendFxNames:
    case kCurveSendDelayNames:
    case kCurveNoteNames:
    case kCurveIntervals1:
    case kCurveIntervals2: return Fraction(d, lo, hi);
    // An empty range needs its own test: Fraction gives 0 there, which the inversion would turn
    // into 1.
    case kCurveLinearInverted: return hi == lo ? 0.0f : 1.0f - Fraction(d, lo, hi);
    case kCurveLinearToDb: return Fraction(Utils::dB2Linear(d), lo, hi);
    case kCurveDbToGain: return Fraction(Utils::Linear2dB(d), lo, hi);
    case kCurvePower1: return PowerInverse(d, lo, hi, kPower1);
    case kCurvePower2: return PowerInverse(d, lo, hi, kPower2);
    case kCurvePowerDb1: return PowerInverse(d, lo, hi, kPowerDb1);
    case kCurvePowerDb2: return PowerInverse(d, lo, hi, kPowerDb2);
    // The inverse for an alternative range of 0 to 1: a ratio of 4 gives 0.75. altMin and altMax
    // are not read, and d must not be 0.
    case kCurveRatio: return 1.0f - 1.0f / d;
    default: return 0.0f;
    }
}

float EngineParameterMapper::DefaultAsDisplayValue(const tParameterInfo* row)
{
    return row == nullptr ? 0.0f : row->defaultValue;
}

float EngineParameterMapper::DefaultAsUIValue(const tParameterInfo* row)
{
    return row == nullptr ? 0.0f : DisplayToUIValue(row, row->defaultValue);
}

std::string EngineParameterMapper::UIToDisplayText(const tParameterInfo* row, float x)
{
    if (row == nullptr)
        return {};
    const float v = UIToDisplayValue(row, x);
    switch (row->displayCurve) {
    case kCurveFrequency:
    case kCurvePower1: return FrequencyText(v);
    case kCurveDivisions: return NameAt(cDivisionsMapNames1, v);
    // The second table is the first one backwards, so index 4 reads "1/8" there and "1/4t" here.
    case kCurveDivisionsReversed: return NameAt(cDivisionsMapNames2, v);
    case kCurveSendFxNames: return NameAt(cMasterSendFxNames, v);
    case kCurveIntervals1: return NameAt(cIntervalsMapNames1, v);
    case kCurveIntervals2: return NameAt(cIntervalsMapNames2, v);
    case kCurveSendDelayNames:
        // A value of 2.7 truncates to index 2, "1/8", and a format of "%@t" makes it "1/8t". A
        // null format gives "", not the dash of RowFormatText.
        return DisplayTextFormat::FormatName(row->displayFormat, NameAt(cMasterSendDelayNames, v));
    case kCurvePan: return PanText(v, true);
    case kCurvePanReversed: return PanText(v, false);
    case kCurveNoteNames: {
        // int v: truncation toward zero; a note outside the table reads as nothing.
        const char* note = std::isfinite(v) && std::fabs(v) < 1.0e6f ? MusicMapper::noteForIndex(int(v)) : nullptr;
        // A std::string must not be built from a null pointer, so a missing note becomes "" first.
        return note != nullptr ? note : "";
    }
    default: return RowFormatText(*row, v);
    }
}
