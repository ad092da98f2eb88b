#pragma once

// Makers for the row kinds the model tables share, so a table row names only what differs:
// its row, its name and its default; rows of no kind name their curves (Curved). For the
// tables of rows only: the catalogue's and the master effects'.

#include "Application/Sources/Catalogue/ParameterInfo.h"

namespace ParameterRowKinds {
constexpr tParameterInfo Plain(int row, const char* name, float defaultValue, float displayMin, float displayMax,
                               const char* format, int displayCurve, float dspMin, float dspMax, bool isTwoState)
{
    return tParameterInfo{row,  name, defaultValue, displayMin, displayMax,   format,    displayCurve,
                          0.0f, 1.0f, dspMin,       dspMax,     kCurveLinear, isTwoState};
}

// A row of no shared kind: each side's range and curve, the alternative range 0 to 1.
constexpr tParameterInfo Curved(int row, const char* name, float defaultValue, float displayMin, float displayMax,
                                const char* format, eParameterCurve displayCurve, float dspMin, float dspMax,
                                eParameterCurve dspCurve)
{
    return tParameterInfo{row,  name, defaultValue, displayMin, displayMax, format, displayCurve,
                          0.0f, 1.0f, dspMin,       dspMax,     dspCurve,   false};
}

// A compressor's ratio shown from displayMin:1 to displayMax:1; the model gets the travel 0 to
// `travel`, which is also the alternative range the ratio curve reads.
constexpr tParameterInfo RatioKnob(int row, const char* name, float defaultValue, float displayMin, float displayMax,
                                   const char* format, float travel)
{
    return tParameterInfo{row,  name,   defaultValue, displayMin, displayMax,   format, kCurveRatio,
                          0.0f, travel, 0.0f,         travel,     kCurveLinear, false};
}

// Knobs read as numbers on their scale; the model gets the travel 0 to 1.
constexpr tParameterInfo Knob0To10(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 10.0f, "%02.1f", kCurveLinear, 0.0f, 1.0f, false);
}
constexpr tParameterInfo Knob1To10(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 1.0f, 10.0f, "%02.1f", kCurveLinear, 0.0f, 1.0f, false);
}
constexpr tParameterInfo Knob0To11(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 11.0f, "%02.1f", kCurveLinear, 0.0f, 1.0f, false);
}
constexpr tParameterInfo Knob1To12(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 1.0f, 12.0f, "%02.1f", kCurveLinear, 0.0f, 1.0f, false);
}

// A gain knob in dB: the model gets the dB value itself.
constexpr tParameterInfo GainKnob(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, -15.0f, 15.0f, "%02.1f", kCurveLinear, -15.0f, 15.0f, false);
}

// Tempo divisions shown by name; the model gets the travel 0 to 1.
constexpr tParameterInfo DivisionsKnob(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 12.0f, nullptr, kCurveDivisions, 0.0f, 1.0f, false);
}
constexpr tParameterInfo DivisionsReversedKnob(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 12.0f, nullptr, kCurveDivisionsReversed, 0.0f, 1.0f, false);
}

// Two-state switches (bypass rows among them: 1 means bypassed).
constexpr tParameterInfo Switch(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 1.0f, "%01.0f", kCurveLinear, 0.0f, 1.0f, true);
}
constexpr tParameterInfo SwitchWithoutText(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 1.0f, nullptr, kCurveLinear, 0.0f, 1.0f, true);
}
constexpr tParameterInfo Toggle(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 1.0f, "%02.1f", kCurveIdentity, 0.0f, 1.0f, true);
}
constexpr tParameterInfo ToggleWholeNumber(int row, const char* name, float defaultValue)
{
    return Plain(row, name, defaultValue, 0.0f, 1.0f, "%01.0f", kCurveIdentity, 0.0f, 1.0f, true);
}

// A slot of the group's fixed layout that the model does not use: empty text, default 0.
constexpr tParameterInfo HiddenKnob(int row, const char* name)
{
    return Plain(row, name, 0.0f, 0.0f, 0.0f, "", kCurveLinear, 0.0f, 1.0f, false);
}

// The amp's cabinet and microphone: the position carries the index itself.
constexpr tParameterInfo Cabinet(int row, float defaultCabinet)
{
    return Plain(row, "CabModel", defaultCabinet, 0.0f, 4.0f, "%01.0f", kCurveIdentity, 0.0f, 1.0f, false);
}
constexpr tParameterInfo Microphone(int row, float defaultMicrophone)
{
    return Plain(row, "MicModel", defaultMicrophone, 0.0f, 1.0f, "%01.0f", kCurveIdentity, 0.0f, 1.0f, false);
}
} // namespace ParameterRowKinds
