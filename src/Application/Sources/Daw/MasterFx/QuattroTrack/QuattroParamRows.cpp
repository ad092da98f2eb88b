// The four-track kind's parameter rows and the element names of its older text. Every row
// has an empty name, its index as id and the alternative range 0 to 1.

#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"

namespace QuattroTrack {

const std::array<tParameterInfo, kParameterCount> cParamsMapping = {
    tParameterInfo{.id = 0, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 1, .name = "", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 2.0f, .displayFormat = "%02.1f dB", .displayCurve = 17, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 2.0f, .dspCurve = 17, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "", .defaultValue = 0.0f, .displayMin = -4.0f, .displayMax = 4.0f, .displayFormat = nullptr, .displayCurve = 12, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 2, .isTwoState = false},
    tParameterInfo{.id = 3, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 2.0f, .displayFormat = "%02.1f dB", .displayCurve = 8, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 2.0f, .dspCurve = 8, .isTwoState = false},
    tParameterInfo{.id = 4, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 5, .name = "", .defaultValue = 3.0f, .displayMin = 0.6f, .displayMax = 14.0f, .displayFormat = nullptr, .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.6f, .dspMax = 14.0f, .dspCurve = 7, .isTwoState = false},
    tParameterInfo{.id = 6, .name = "", .defaultValue = 0.6f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 7, .name = "", .defaultValue = 0.2f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 8, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 9, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 10, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 11, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 12, .name = "", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 13, .name = "", .defaultValue = 0.0f, .displayMin = -3.0f, .displayMax = 20.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -3.0f, .dspMax = 20.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 14, .name = "", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 0.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 0.0f, .dspCurve = 1, .isTwoState = false},
};

const std::array<const char*, kParameterCount> cParamsName = {
    "trackActive",
    "trackLevel",
    "trackPan",
    "trackReverbSend",
    "reverbOn",
    "reverbDecay",
    "reverbColor",
    "reverbOutput",
    "masterEqOn",
    "masterEqLow",
    "masterEqMid",
    "masterEqHigh",
    "compressorOn",
    "compressorComp",
    "compressorOutput",
};

} // namespace QuattroTrack
