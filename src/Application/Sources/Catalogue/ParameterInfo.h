#pragma once

// One row of the parameter catalogue and the display group of one model.
//
// Every control of every amp and stomp model is described by a tParameterInfo. The rows of a
// model, in a fixed order, form its display group; a row's position in that group is the
// parameter index used everywhere else (control tags, presets, MIDI associations, the engine).
// EngineParameterMapper (EngineParameterMapper.h) turns a row's fields into the conversions
// between a control's position, the model's value and the text the player reads.

#include <cstddef>
#include <vector>

// Curve numbers, shared by the display side and the DSP side of every row. Only
// EngineParameterMapper interprets them.
enum eParameterCurve : int {
    kCurveIdentity = 0,
    kCurveLinear = 1,
    kCurveLinearInverted = 2,
    kCurveLinearToDb = 3,
    kCurveDbToGain = 4,
    kCurveFrequency = 5,
    kCurvePower1 = 6,
    kCurvePower2 = 7,
    kCurvePowerDb1 = 8,
    kCurveDivisions = 9,
    kCurveDivisionsReversed = 10,
    kCurvePan = 11,
    kCurvePanReversed = 12,
    kCurveSendFxNames = 13,
    kCurveSendDelayNames = 14,
    kCurveRatio = 15,
    kCurveNoteNames = 16,
    kCurvePowerDb2 = 17,
    kCurveIntervals1 = 18,
    kCurveIntervals2 = 19,
};

// A row is a plain constant record; its strings point at immutable constants it does not own.
struct tParameterInfo {
    int row;            // the row's name in its model's row list (Catalogue/Rows): its position
    const char* name;   // "<model key> <control>", also shown in the MIDI association pages
    float defaultValue; // factory default in display units (linear gain for display curves 8 and 17)
    float displayMin;
    float displayMax;
    const char* displayFormat; // printf-style format taking one double; nullptr = none (text "-")
    int displayCurve;          // eParameterCurve from position to display value and text
    float altMin;              // alternative range, read only by kCurveRatio
    float altMax;
    float dspMin; // range of the value handed to the model's setter
    float dspMax;
    int dspCurve;    // eParameterCurve from position to the model's value
    bool isTwoState; // a switch: readers take a position above 0.5 as on
};

// True when entry i is row i: a model's table is written in row order, one entry a row.
template <std::size_t N>
constexpr bool InRowOrder(const tParameterInfo (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].row != static_cast<int>(i))
            return false;
    return true;
}

// The rows of one model in parameter-index order. The caller owns the array.
struct tParameterDisplayGroup {
    int modelIndex = 0;
    std::vector<tParameterInfo> rows;
};

inline constexpr int cAmpModelCount = 26;   // amp model indexes 0 to 25
inline constexpr int cStompModelCount = 45; // stomp model indexes 0 to 44 (11 is the empty slot)
