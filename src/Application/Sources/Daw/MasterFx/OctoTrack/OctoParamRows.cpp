// The eight-track kind's parameter rows, the element names of its older text and the adjust
// rows of the send effects. Every row has an empty name and its index as id; only the ratio
// row has an alternative range other than 0 to 1.

#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"

namespace OctoTrack {

const std::array<tParameterInfo, kParameterCount> cParamsMapping = {
    tParameterInfo{.id = 0, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 1, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 2.0f, .displayFormat = "%02.1f dB", .displayCurve = 17, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 2.0f, .dspCurve = 17, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "", .defaultValue = 0.0f, .displayMin = -4.0f, .displayMax = 4.0f, .displayFormat = nullptr, .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 3, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 8, .isTwoState = false},
    tParameterInfo{.id = 4, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 8, .isTwoState = false},
    tParameterInfo{.id = 5, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 6, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 7, .name = "", .defaultValue = 100.0f, .displayMin = 0.0f, .displayMax = 100.0f, .displayFormat = "%02.0f%%", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 8, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 9, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 10, .name = "", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 7.0f, .displayFormat = nullptr, .displayCurve = 13, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 7.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 11, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 12, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 13, .name = "", .defaultValue = 100.0f, .displayMin = 0.0f, .displayMax = 100.0f, .displayFormat = "%02.0f%%", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 14, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 15, .name = "", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 16, .name = "", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 7.0f, .displayFormat = nullptr, .displayCurve = 13, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 7.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 17, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 18, .name = "", .defaultValue = 80.0f, .displayMin = 20.0f, .displayMax = 20000.0f, .displayFormat = "%02.1fHz", .displayCurve = 6, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 20.0f, .dspMax = 20000.0f, .dspCurve = 6, .isTwoState = false},
    tParameterInfo{.id = 19, .name = "", .defaultValue = 0.3f, .displayMin = 0.1f, .displayMax = 8.0f, .displayFormat = "%02.1f", .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.1f, .dspMax = 8.0f, .dspCurve = 7, .isTwoState = false},
    tParameterInfo{.id = 20, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f dB", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 21, .name = "", .defaultValue = 1000.0f, .displayMin = 20.0f, .displayMax = 20000.0f, .displayFormat = "%02.1fHz", .displayCurve = 6, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 20.0f, .dspMax = 20000.0f, .dspCurve = 6, .isTwoState = false},
    tParameterInfo{.id = 22, .name = "", .defaultValue = 0.3f, .displayMin = 0.1f, .displayMax = 8.0f, .displayFormat = "%02.1f", .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.1f, .dspMax = 8.0f, .dspCurve = 7, .isTwoState = false},
    tParameterInfo{.id = 23, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f dB", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 24, .name = "", .defaultValue = 8000.0f, .displayMin = 20.0f, .displayMax = 20000.0f, .displayFormat = "%02.1fHz", .displayCurve = 6, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 20.0f, .dspMax = 20000.0f, .dspCurve = 6, .isTwoState = false},
    tParameterInfo{.id = 25, .name = "", .defaultValue = 0.3f, .displayMin = 0.1f, .displayMax = 8.0f, .displayFormat = "%02.1f", .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.1f, .dspMax = 8.0f, .dspCurve = 7, .isTwoState = false},
    tParameterInfo{.id = 26, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f dB", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 27, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 28, .name = "", .defaultValue = 3.0f, .displayMin = 1.0f, .displayMax = 60.0f, .displayFormat = "%1.1f:1", .displayCurve = 15, .altMin = 0.0f, .altMax = 0.9833f, .dspMin = 0.0f, .dspMax = 0.9833f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 29, .name = "", .defaultValue = 1054.7f, .displayMin = 20.0f, .displayMax = 2500.0f, .displayFormat = "%02.1f ms", .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 20.0f, .dspMax = 2500.0f, .dspCurve = 7, .isTwoState = false},
    tParameterInfo{.id = 30, .name = "", .defaultValue = -15.0f, .displayMin = -35.0f, .displayMax = 0.0f, .displayFormat = "%02.1f dB", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -35.0f, .dspMax = 0.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 31, .name = "", .defaultValue = 6.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f dB", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
};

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

const std::array<tParameterInfo, MasterEffectParamManager::kEffects> cAdjustMapping = {
    tParameterInfo{.id = 0, .name = "", .defaultValue = 1.0f, .displayMin = 0.6f, .displayMax = 2.0f, .displayFormat = "%2.1fs", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Room
    tParameterInfo{.id = 1, .name = "", .defaultValue = 5.0f, .displayMin = 4.0f, .displayMax = 8.0f, .displayFormat = "%2.1fs", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Hall
    tParameterInfo{.id = 2, .name = "", .defaultValue = 10.0f, .displayMin = 10.0f, .displayMax = 16.0f, .displayFormat = "%2.1fs", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Plate
    tParameterInfo{.id = 3, .name = "", .defaultValue = 0.7f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%2.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Sine
    tParameterInfo{.id = 4, .name = "", .defaultValue = 0.7f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%2.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Triangle
    tParameterInfo{.id = 5, .name = "", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 4.0f, .displayFormat = "%@", .displayCurve = 14, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.125f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Straight
    tParameterInfo{.id = 6, .name = "", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 4.0f, .displayFormat = "%@t", .displayCurve = 14, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.125f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Triplet
    tParameterInfo{.id = 7, .name = "", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 4.0f, .displayFormat = "%@d", .displayCurve = 14, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.125f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false}, // Dotted
};

} // namespace OctoTrack
