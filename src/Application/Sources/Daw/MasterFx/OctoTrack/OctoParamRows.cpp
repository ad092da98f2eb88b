// The eight-track kind's parameter rows, the element names of its older text and the adjust
// rows of the send effects. Every row has an empty name and its index as row; only the ratio
// row has an alternative range other than 0 to 1.

#include "Application/Sources/Catalogue/ParameterRowKinds.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"

namespace OctoTrack {

using namespace ParameterRowKinds;

// The place in this array is the row number used everywhere else: as the key of a queued change
// and as the index into the names and the properties. Rows 0 to 4 belong to the tracks, 5 to 10 to
// send 0, 11 to 16 to send 1, 17 to 26 to the EQ and 27 to 31 to the compressor. Moving a row
// means changing those lists, the send rows and the Row values in the wrapper too. Rows 10 and 16
// default to effects 2 and 5, which also decide the factory adjust of their sends.
const std::array<tParameterInfo, kParameterCount> cParamsMapping = {
    Curved(0, "", 1.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(1, "", 1.0f, 0.0f, 2.0f, "%02.1f dB", kCurvePowerDb2, 0.0f, 2.0f, kCurvePowerDb2),
    Curved(2, "", 0.0f, -4.0f, 4.0f, nullptr, kCurvePan, 0.0f, 1.0f, kCurveLinear),
    Curved(3, "", 0.0f, 0.0f, 1.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 1.0f, kCurvePowerDb1),
    Curved(4, "", 0.0f, 0.0f, 1.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 1.0f, kCurvePowerDb1),
    Curved(5, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(6, "", 1.0f, 0.0f, 1.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 1.0f, kCurveIdentity),
    Curved(7, "", 100.0f, 0.0f, 100.0f, "%02.0f%%", kCurveLinear, 0.0f, 1.0f, kCurveIdentity),
    Curved(8, "", 1.0f, 0.0f, 1.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 1.0f, kCurveIdentity),
    Curved(9, "", 1.0f, 0.0f, 1.0f, "%02.1f", kCurveLinear, 0.0f, 1.0f, kCurveLinear),
    Curved(10, "", 2.0f, 0.0f, 7.0f, nullptr, kCurveSendFxNames, 0.0f, 7.0f, kCurveLinear),
    Curved(11, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(12, "", 1.0f, 0.0f, 1.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 1.0f, kCurveIdentity),
    Curved(13, "", 100.0f, 0.0f, 100.0f, "%02.0f%%", kCurveLinear, 0.0f, 1.0f, kCurveIdentity),
    Curved(14, "", 1.0f, 0.0f, 1.0f, "%02.1f dB", kCurvePowerDb1, 0.0f, 1.0f, kCurveIdentity),
    Curved(15, "", 2.0f, 0.0f, 1.0f, "%02.1f", kCurveLinear, 0.0f, 1.0f, kCurveLinear),
    Curved(16, "", 5.0f, 0.0f, 7.0f, nullptr, kCurveSendFxNames, 0.0f, 7.0f, kCurveLinear),
    Curved(17, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    Curved(18, "", 80.0f, 20.0f, 20000.0f, "%02.1fHz", kCurvePower1, 20.0f, 20000.0f, kCurvePower1),
    Curved(19, "", 0.3f, 0.1f, 8.0f, "%02.1f", kCurvePower2, 0.1f, 8.0f, kCurvePower2),
    Curved(20, "", 0.0f, -15.0f, 15.0f, "%02.1f dB", kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(21, "", 1000.0f, 20.0f, 20000.0f, "%02.1fHz", kCurvePower1, 20.0f, 20000.0f, kCurvePower1),
    Curved(22, "", 0.3f, 0.1f, 8.0f, "%02.1f", kCurvePower2, 0.1f, 8.0f, kCurvePower2),
    Curved(23, "", 0.0f, -15.0f, 15.0f, "%02.1f dB", kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(24, "", 8000.0f, 20.0f, 20000.0f, "%02.1fHz", kCurvePower1, 20.0f, 20000.0f, kCurvePower1),
    Curved(25, "", 0.3f, 0.1f, 8.0f, "%02.1f", kCurvePower2, 0.1f, 8.0f, kCurvePower2),
    Curved(26, "", 0.0f, -15.0f, 15.0f, "%02.1f dB", kCurveLinear, -15.0f, 15.0f, kCurveLinear),
    Curved(27, "", 0.0f, 0.0f, 1.0f, nullptr, kCurveIdentity, 0.0f, 1.0f, kCurveIdentity),
    RatioKnob(28, "", 3.0f, 1.0f, 60.0f, "%1.1f:1", 0.9833f),
    Curved(29, "", 1054.7f, 20.0f, 2500.0f, "%02.1f ms", kCurvePower2, 20.0f, 2500.0f, kCurvePower2),
    Curved(30, "", -15.0f, -35.0f, 0.0f, "%02.1f dB", kCurveLinear, -35.0f, 0.0f, kCurveLinear),
    Curved(31, "", 6.0f, -15.0f, 15.0f, "%02.1f dB", kCurveLinear, -15.0f, 15.0f, kCurveLinear),
};

// Entry i names row i, and the loader of the older text looks values up by these strings. They are
// part of a stored format: after a renaming, an older text would no longer yield that value and
// the row would keep what it had. The array's size is fixed by kParameterCount, so a forgotten
// last entry would still compile and leave a null pointer, which the loader would turn into a
// string view.
const std::array<const char*, kParameterCount> cParamsName = {
    "trackActive",
    "trackLevel",
    "trackPan",
    "trackSend0Level",
    "trackSend1Level",
    "masterSend0Active",
    "masterSend0Input",
    "masterSend0Mix",
    "masterSend0Output",
    "masterSend0Adjust",
    "masterSend0Effect",
    "masterSend1Active",
    "masterSend1Input",
    "masterSend1Mix",
    "masterSend1Output",
    "masterSend1Adjust",
    "masterSend1Effect",
    "masterEqOn",
    "masterEqBand0_F",
    "masterEqBand0_Q",
    "masterEqBand0_Gain",
    "masterEqBand1_F",
    "masterEqBand1_Q",
    "masterEqBand1_Gain",
    "masterEqBand2_F",
    "masterEqBand2_Q",
    "masterEqBand2_Gain",
    "masterCompressorOn",
    "masterCompressorRatio",
    "masterCompressorRelease",
    "masterCompressorThreshold",
    "masterCompressorOut",
};

// Indexed by effect number, because one adjust position from 0 to 1 means something else for each
// group: seconds for 0 to 2, a plain amount for 3 and 4, a named step for 5 to 7. The wrapper
// takes the factory adjust position from here: Hall's 5 in a range of 4 to 8 lies a quarter of the
// way up, Plate's 10 at the very bottom. The value sent to the module is converted by row 9 or 15
// instead, so a change here does not alter that conversion.
const std::array<tParameterInfo, MasterEffectParamManager::kEffects> cAdjustMapping = {
    Curved(0, "", 1.0f, 0.6f, 2.0f, "%2.1fs", kCurveLinear, 0.0f, 1.0f, kCurveLinear),        // Room
    Curved(1, "", 5.0f, 4.0f, 8.0f, "%2.1fs", kCurveLinear, 0.0f, 1.0f, kCurveLinear),        // Hall
    Curved(2, "", 10.0f, 10.0f, 16.0f, "%2.1fs", kCurveLinear, 0.0f, 1.0f, kCurveLinear),     // Plate
    Curved(3, "", 0.7f, 0.0f, 1.0f, "%2.1f", kCurveLinear, 0.0f, 1.0f, kCurveLinear),         // Sine
    Curved(4, "", 0.7f, 0.0f, 1.0f, "%2.1f", kCurveLinear, 0.0f, 1.0f, kCurveLinear),         // Triangle
    Curved(5, "", 2.0f, 0.0f, 4.0f, "%@", kCurveSendDelayNames, 0.125f, 1.0f, kCurveLinear),  // Straight
    Curved(6, "", 2.0f, 0.0f, 4.0f, "%@t", kCurveSendDelayNames, 0.125f, 1.0f, kCurveLinear), // Triplet
    Curved(7, "", 2.0f, 0.0f, 4.0f, "%@d", kCurveSendDelayNames, 0.125f, 1.0f, kCurveLinear), // Dotted
};

} // namespace OctoTrack
