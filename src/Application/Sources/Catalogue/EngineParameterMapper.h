#pragma once

// Conversions of one parameter row: a control's position to the value handed to the model
// (DSP value), to the value the player reads (display value) and to the text shown beside the
// control, and a display value back to a position.
//
// The row's dspCurve picks the DSP conversion over [dspMin, dspMax]; its displayCurve picks the
// display conversion and the text over [displayMin, displayMax] (kCurveRatio reads the
// alternative range). Positions run from 0 to 1 and are not clamped, except for the
// value-carrying rows ("CabModel", "MicModel", the harmony scale and intervals, ...) whose
// position is the value itself and whose identity curves pass it through.
//
// Every operation takes a pointer to a constant row and keeps no state. UIToDspValue,
// UIToDisplayValue, DisplayToUIValue and the defaults allocate nothing and take no lock: the
// engine calls UIToDspValue on the render thread. UIToDisplayText builds a string and is for
// the main thread. A null row gives 0 and the text "".

#include "Application/Sources/Catalogue/ParameterInfo.h"

#include <string>

class EngineParameterMapper {
public:
    EngineParameterMapper() = delete;

    // The value for the model's setter. A curve number outside 0 to 19 gives 0.
    static float UIToDspValue(const tParameterInfo* row, float position);
    // True when the row's curve hands the position on unchanged (an identity, a tempo
    // division, a ratio, an interval): the position is the value itself, not a travel.
    static bool PassesPositionUnchanged(const tParameterInfo& row);

    // The value the player reads (knob number, dB, Hz, ms, percent, index of a name).
    // A curve number outside 0 to 19 gives 0.
    static float UIToDisplayValue(const tParameterInfo* row, float position);

    // The position of a display value. For kCurvePowerDb1 and kCurvePowerDb2 the value is the
    // linear gain (as their defaults are stored), not the dB shown. A row whose display range
    // is empty (a hidden knob) gives position 0. A curve number outside 0 to 19 gives 0.
    static float DisplayToUIValue(const tParameterInfo* row, float displayValue);

    // The factory default in display units, as the row stores it.
    static float DefaultAsDisplayValue(const tParameterInfo* row);

    // The factory position of the control: DisplayToUIValue of the default.
    static float DefaultAsUIValue(const tParameterInfo* row);

    // The text beside the control, as "7.1", "-3.5 dB", "1.20 kHz", "100.0 L", "C", "1/8t".
    // Numbers are written with '.' whatever the locale. A row without a format reads "-";
    // a name-table index outside its table reads "".
    static std::string UIToDisplayText(const tParameterInfo* row, float position);
};
