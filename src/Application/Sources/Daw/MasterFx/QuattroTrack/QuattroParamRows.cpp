// The four-track kind's parameter rows and the element names of its older text. Every row
// has an empty name, its index as row and the alternative range 0 to 1.

#include "Application/Sources/Catalogue/ParameterRowKinds.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"

namespace QuattroTrack {

using namespace ParameterRowKinds;

// A row's place here is the number that the names, the property pointers and the Row enum in
// QuattroWrapper.cpp also go by, so a row added, removed or moved here has to change in all of
// them. Rows 0 to 3 belong to the track, and 4 to 14 reach the module. The two pairs of limits in
// a row agree except in rows 2 and 7; in row 7, 0 to 1 stands beside -15 to 15.
const std::array<tParameterInfo, kParameterCount> cParamsMapping = {
    Curved(0, "", 1.0f, 0.0f, 1.0f, "%02.1f", kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(1, "", 1.0f, 0.0f, 2.0f, "%02.1f dB", kCurvePowerDb2, 0.0f, 2.0f, kCurvePowerDb2),
    Curved(2, "", 0.0f, -4.0f, 4.0f, nullptr, kCurvePanReversed, 0.0f, 1.0f, kCurveLinearInverted),
    Curved(3, "", 0.0f, 0.0f, 2.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 2.0f, kCurvePowerDb1),
    Curved(4, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(5, "", 3.0f, 0.6f, 14.0f, nullptr, kCurvePower2, 0.6f, 14.0f, kCurvePower2),
    Curved(6, "", 0.6f, 0.0f, 1.0f, nullptr, kCurveLinear, 0.0f, 1.0f, kCurveLinear),
    Curved(7, "", 0.2f, 0.0f, 1.0f, nullptr, kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(8, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(9, "", 0.0f, -15.0f, 15.0f, nullptr, kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(10, "", 0.0f, -15.0f, 15.0f, nullptr, kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(11, "", 0.0f, -15.0f, 15.0f, nullptr, kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(12, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(13, "", 0.0f, -3.0f, 20.0f, nullptr, kCurveLinear, -3.0f, 20.0f, kCurveLinear),
    Curved(14, "", 0.0f, -15.0f, 0.0f, nullptr, kCurveLinear, -15.0f, 0.0f, kCurveLinear),
};

// Leaving out a name in the middle still compiles but shifts the rest: without reverbOn,
// reverbDecay would name row 4 and the last entry would be null.
const std::array<const char*, kParameterCount> cParamsName = {
    "trackActive", "trackLevel",   "trackPan",     "trackReverbSend", "reverbOn",
    "reverbDecay", "reverbColor",  "reverbOutput", "masterEqOn",      "masterEqLow",
    "masterEqMid", "masterEqHigh", "compressorOn", "compressorComp",  "compressorOutput",
};

} // namespace QuattroTrack
