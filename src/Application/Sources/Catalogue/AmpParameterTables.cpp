// The parameter rows of every amp model, one constant table per model, indexed by model index.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Catalogue/ParameterRowKinds.h"

#include <iterator>

namespace {
using namespace ParameterRowKinds;

// One catalogue row a line, however long it is.
// clang-format off

// 0: CleanAmp
constexpr tParameterInfo cAmp0Rows[] = {
    Knob0To10(0, "CleanAmp Volume", 7.1f),
    Knob0To10(1, "CleanAmp Bass", 7.0f),
    Knob0To10(2, "CleanAmp Mid", 5.0f),
    Knob0To10(3, "CleanAmp Treble", 5.0f),
    Knob0To10(4, "CleanAmp Presence", 4.0f),
    Knob0To10(5, "CleanAmp Reverb", 7.0f),
    Knob0To10(6, "CleanAmp TremoloRate", 4.0f),
    Knob0To10(7, "CleanAmp TremoloDepth", 0.0f),
    HiddenKnob(8, "CleanAmp knob8"),
    HiddenKnob(9, "CleanAmp knob9"),
    Switch(11, "CleanAmp Bypass", 0.0f),
    Cabinet(12, 0.0f),
    Microphone(13, 0.0f),
};

// 1: CrunchAmp
constexpr tParameterInfo cAmp1Rows[] = {
    Knob0To10(0, "CrunchAmp Volume", 5.2f),
    Knob0To10(1, "CrunchAmp Bass", 5.0f),
    Knob0To10(2, "CrunchAmp Treble", 5.0f),
    Knob0To10(3, "CrunchAmp Tone", 10.0f),
    Knob0To10(4, "CrunchAmp Reverb", 3.0f),
    HiddenKnob(5, "CrunchAmp knob5"),
    HiddenKnob(6, "CrunchAmp knob6"),
    HiddenKnob(7, "CrunchAmp knob7"),
    HiddenKnob(8, "CrunchAmp knob8"),
    HiddenKnob(9, "CrunchAmp knob9"),
    Switch(11, "CrunchAmp Bypass", 0.0f),
    Cabinet(12, 1.0f),
    Microphone(13, 0.0f),
};

// 2: LeadAmp
constexpr tParameterInfo cAmp2Rows[] = {
    Knob0To10(0, "LeadAmp Gain", 8.5f),
    Knob0To10(1, "LeadAmp Bass", 5.0f),
    Knob0To10(2, "LeadAmp Mid", 5.0f),
    Knob0To10(3, "LeadAmp Treble", 6.0f),
    Knob0To10(4, "LeadAmp Presence", 5.0f),
    Knob0To10(5, "LeadAmp Reverb", 6.0f),
    Knob0To10(6, "LeadAmp Volume", 7.0f),
    HiddenKnob(7, "LeadAmp knob7"),
    HiddenKnob(8, "LeadAmp knob8"),
    HiddenKnob(9, "LeadAmp knob9"),
    Switch(11, "LeadAmp Bypass", 0.0f),
    Cabinet(12, 2.0f),
    Microphone(13, 0.0f),
};

// 3: MetalAmp
constexpr tParameterInfo cAmp3Rows[] = {
    Knob0To10(0, "MetalAmp Gain", 8.0f),
    Knob0To10(1, "MetalAmp Bass", 7.0f),
    Knob0To10(2, "MetalAmp Mid", 4.0f),
    Knob0To10(3, "MetalAmp Treble", 5.0f),
    Knob0To10(4, "MetalAmp Presence", 1.0f),
    Knob0To10(5, "MetalAmp Reverb", 0.0f),
    Knob0To10(6, "MetalAmp Volume", 10.0f),
    HiddenKnob(7, "MetalAmp knob7"),
    HiddenKnob(8, "MetalAmp knob8"),
    HiddenKnob(9, "MetalAmp knob9"),
    Switch(11, "MetalAmp Bypass", 0.0f),
    Cabinet(12, 3.0f),
    Microphone(13, 1.0f),
};

// 4: BassAmp
constexpr tParameterInfo cAmp4Rows[] = {
    Knob1To10(0, "BassAmp Gain", 7.0f),
    Knob1To10(1, "BassAmp Bass", 5.0f),
    Knob1To10(2, "BassAmp Mid", 5.0f),
    Knob1To10(3, "BassAmp Frequency", 5.0f),
    Knob1To10(4, "BassAmp Treble", 5.0f),
    Knob1To10(5, "BassAmp Volume", 10.0f),
    Knob0To10(6, "BassAmp knob6", 1.0f),
    Knob0To10(7, "BassAmp knob7", 1.0f),
    HiddenKnob(8, "BassAmp knob8"),
    HiddenKnob(9, "BassAmp knob9"),
    Switch(11, "BassAmp Bypass", 0.0f),
    Cabinet(12, 4.0f),
    Microphone(13, 1.0f),
};

// 5: '65Ostrel
constexpr tParameterInfo cAmp5Rows[] = {
    Knob1To10(0, "'65Ostrel Volume", 5.9f),
    Knob1To10(1, "'65Ostrel Treble", 5.0f),
    Knob1To10(2, "'65Ostrel Mid", 6.9f),
    Knob1To10(3, "'65Ostrel Bass", 5.9f),
    Knob1To10(4, "'65Ostrel Reverb", 3.1f),
    Knob1To10(5, "'65Ostrel Speed", 4.0f),
    Knob1To10(6, "'65Ostrel Intensity", 1.0f),
    SwitchWithoutText(7, "'65Ostrel Bright", 1.0f),
    HiddenKnob(8, "'65Ostrel knob8"),
    HiddenKnob(9, "'65Ostrel knob9"),
    Switch(10, "'65Ostrel Bypass", 0.0f),
    Cabinet(11, 5.0f),
    Microphone(12, 1.0f),
};

// 6: Vantorel
constexpr tParameterInfo cAmp6Rows[] = {
    Knob0To10(0, "Vantorel Gain1", 5.4f),
    Knob0To10(1, "Vantorel Gain2", 8.0f),
    Knob0To10(2, "Vantorel Treble", 5.0f),
    Knob0To10(3, "Vantorel Bass", 6.2f),
    Knob0To10(4, "Vantorel Middle", 4.6f),
    Knob0To10(5, "Vantorel Volume", 5.9f),
    Knob0To10(6, "Vantorel Reverb", 0.7f),
    HiddenKnob(7, "Vantorel knob7"),
    HiddenKnob(8, "Vantorel knob8"),
    HiddenKnob(9, "Vantorel knob9"),
    Switch(10, "Vantorel Bypass", 0.0f),
    Cabinet(11, 6.0f),
    Microphone(12, 0.0f),
};

// 7: WrenLark
constexpr tParameterInfo cAmp7Rows[] = {
    Knob1To12(0, "WrenLark Tone", 5.2f),
    Knob1To12(1, "WrenLark Volume", 6.4f),
    Knob0To10(2, "WrenLark knob2", 5.0f),
    Knob0To10(3, "WrenLark knob3", 5.0f),
    Knob0To10(4, "WrenLark knob4", 5.0f),
    Knob0To10(5, "WrenLark knob5", 5.0f),
    Knob0To10(6, "WrenLark knob6", 3.0f),
    HiddenKnob(7, "WrenLark knob7"),
    HiddenKnob(8, "WrenLark knob8"),
    HiddenKnob(9, "WrenLark knob9"),
    Switch(10, "WrenLark Bypass", 0.0f),
    Cabinet(11, 7.0f),
    Microphone(12, 1.0f),
};

// 8: '59Lowmark
constexpr tParameterInfo cAmp8Rows[] = {
    Knob1To12(0, "'59Lowmark Presence", 3.1f),
    Knob1To12(1, "'59Lowmark Middle", 5.0f),
    Knob1To12(2, "'59Lowmark Bass", 6.9f),
    Knob1To12(3, "'59Lowmark Treble", 3.7f),
    Knob1To12(4, "'59Lowmark Volume", 6.5f),
    HiddenKnob(5, "'59Lowmark knob5"),
    HiddenKnob(6, "'59Lowmark knob6"),
    HiddenKnob(7, "'59Lowmark knob7"),
    HiddenKnob(8, "'59Lowmark knob8"),
    HiddenKnob(9, "'59Lowmark knob9"),
    Switch(10, "'59Lowmark bypass", 0.0f),
    Cabinet(11, 8.0f),
    Microphone(12, 1.0f),
};

// 9: MorvaleReverb
constexpr tParameterInfo cAmp9Rows[] = {
    Knob1To10(0, "MorvaleReverb Volume", 5.3f),
    Knob1To10(1, "MorvaleReverb Treble", 5.5f),
    Knob1To10(2, "MorvaleReverb Bass", 7.0f),
    Knob1To10(3, "MorvaleReverb Reverb", 4.0f),
    Knob1To10(4, "MorvaleReverb Speed", 1.8f),
    Knob1To10(5, "MorvaleReverb Intensity", 1.0f),
    HiddenKnob(6, "MorvaleReverb knob6"),
    HiddenKnob(7, "MorvaleReverb knob7"),
    HiddenKnob(8, "MorvaleReverb knob8"),
    HiddenKnob(9, "MorvaleReverb knob9"),
    Switch(10, "MorvaleReverb Bypass", 0.0f),
    Cabinet(11, 9.0f),
    Microphone(12, 1.0f),
};

// 10: AFD 100
constexpr tParameterInfo cAmp10Rows[] = {
    Knob0To10(0, "AFD 100 Gain", 8.4f),
    Knob0To10(1, "AFD 100 Bass", 5.1f),
    Knob0To10(2, "AFD 100 Middle", 3.9f),
    Knob0To10(3, "AFD 100 Treble", 4.9f),
    Knob0To10(4, "AFD 100 Presence", 6.6f),
    Knob0To10(5, "AFD 100 Master", 8.3f),
    Switch(6, "AFD 100 AFD", 1.0f),
    HiddenKnob(7, "AFD 100 knob7"),
    HiddenKnob(8, "AFD 100 knob8"),
    HiddenKnob(9, "AFD 100 knob9"),
    Switch(10, "AFD 100 Bypass", 0.0f),
    Cabinet(11, 10.0f),
    Microphone(12, 0.0f),
};

// 11: JCM Corvane
constexpr tParameterInfo cAmp11Rows[] = {
    Knob0To10(0, "JCM Corvane Gain", 10.0f),
    Knob0To10(1, "JCM Corvane Bass", 5.9f),
    Knob0To10(2, "JCM Corvane Middle", 6.9f),
    Knob0To10(3, "JCM Corvane Treble", 4.4f),
    Knob0To10(4, "JCM Corvane Presence", 2.3f),
    Knob0To10(5, "JCM Corvane Lead Master", 10.0f),
    Knob0To10(6, "JCM Corvane Master", 8.8f),
    Switch(7, "JCM Corvane Channel", 1.0f),
    HiddenKnob(8, "JCM Corvane knob8"),
    HiddenKnob(9, "JCM Corvane knob9"),
    Switch(10, "JCM Corvane Bypass", 0.0f),
    Cabinet(11, 10.0f),
    Microphone(12, 0.0f),
};

// 12: SLO-100
constexpr tParameterInfo cAmp12Rows[] = {
    Knob0To11(0, "SLO-100 Normal Gain", 8.4f),
    Switch(1, "SLO-100 Crunch", 0.0f),
    Switch(2, "SLO-100 Bright", 1.0f),
    Switch(3, "SLO-100 Drive Switch", 1.0f),
    Knob0To11(4, "SLO-100 Overdrive Gain", 7.0f),
    Knob0To11(5, "SLO-100 Bass", 8.9f),
    Knob0To11(6, "SLO-100 Middle", 4.9f),
    Knob0To11(7, "SLO-100 Treble", 3.9f),
    Knob0To11(8, "SLO-100 Normal Master", 11.0f),
    Knob0To11(9, "SLO-100 Overdrive Master", 8.8f),
    Knob0To11(10, "SLO-100 Presence", 6.5f),
    Switch(11, "SLO-100 Bypass", 0.0f),
    Cabinet(12, 3.0f),
    Microphone(13, 0.0f),
};

// 13: B-15R
constexpr tParameterInfo cAmp13Rows[] = {
    Knob0To10(0, "B-15R Gain", 5.0f),
    Knob0To10(1, "B-15R Bass", 5.9f),
    Knob0To10(2, "B-15R Mid", 6.7f),
    Knob0To10(3, "B-15R Treble", 6.9f),
    tParameterInfo{.id = 4, .name = "B-15R Frequency", .defaultValue = 5.0f, .displayMin = 1.0f, .displayMax = 5.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 4.0f, .dspCurve = 1, .isTwoState = false},
    Switch(5, "B-15R Ultra Lo", 1.0f),
    Switch(6, "B-15R Ultra Hi", 0.0f),
    Switch(7, "B-15R Amp Power", 1.0f),
    Knob0To10(8, "B-15R Master", 9.2f),
    Switch(9, "B-15R Bypass", 0.0f),
    Cabinet(10, 11.0f),
    Microphone(11, 0.0f),
};

// 14: TM Dual
constexpr tParameterInfo cAmp14Rows[] = {
    Knob1To10(0, "TM Dual Volume", 7.1f),
    Knob1To10(1, "TM Dual Treble", 8.2f),
    Knob1To10(2, "TM Dual Mid", 4.9f),
    Knob1To10(3, "TM Dual Bass", 6.7f),
    Knob1To10(4, "TM Dual Reverb", 4.0f),
    Knob1To10(5, "TM Dual Speed", 1.0f),
    Knob1To10(6, "TM Dual Intensity", 1.0f),
    SwitchWithoutText(7, "TM Dual Bright", 0.0f),
    Switch(8, "TM Dual Bypass", 0.0f),
    Cabinet(9, 12.0f),
    Microphone(10, 1.0f),
};

// 15: TM Gold
constexpr tParameterInfo cAmp15Rows[] = {
    Knob0To10(0, "TM Gold Presence", 6.7f),
    Knob0To10(1, "TM Gold Bass", 7.0f),
    Knob0To10(2, "TM Gold Mid", 6.7f),
    Knob0To10(3, "TM Gold Treble", 3.7f),
    Knob0To10(4, "TM Gold High Treble", 5.9f),
    Knob0To10(5, "TM Gold Normal", 7.7f),
    SwitchWithoutText(6, "TM Gold Channel", 0.0f),
    Switch(7, "TM Gold Bypass", 0.0f),
    Cabinet(8, 13.0f),
    Microphone(9, 1.0f),
};

// 16: Metal 150
constexpr tParameterInfo cAmp16Rows[] = {
    Knob0To10(0, "Metal 150 Gain", 8.0f),
    Knob0To10(1, "Metal 150 Bass", 6.1f),
    Knob0To10(2, "Metal 150 Mid", 4.4f),
    Knob0To10(3, "Metal 150 Treble", 3.0f),
    Knob0To10(4, "Metal 150 Bottom", 6.2f),
    Knob0To10(5, "Metal 150 Volume", 10.0f),
    Switch(6, "Metal 150 Bypass", 0.0f),
    Cabinet(7, 14.0f),
    Microphone(8, 0.0f),
};

// 17: Metal W
constexpr tParameterInfo cAmp17Rows[] = {
    Knob0To10(0, "Metal W Gain", 10.0f),
    Knob0To10(1, "Metal W Bass", 7.3f),
    Knob0To10(2, "Metal W Mid Level", 5.7f),
    Knob0To10(3, "Metal W Frequency", 4.3f),
    Knob0To10(4, "Metal W Treble", 5.8f),
    Knob0To10(5, "Metal W Volume", 9.2f),
    tParameterInfo{.id = 6, .name = "Metal W EQ 65Hz", .defaultValue = 5.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 7, .name = "Metal W EQ 125Hz", .defaultValue = 4.4f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 8, .name = "Metal W EQ 250Hz", .defaultValue = 1.5f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 9, .name = "Metal W EQ 500Hz", .defaultValue = -5.2f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 10, .name = "Metal W EQ 1KHz", .defaultValue = -0.9f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(11, "Metal W Bypass", 0.0f),
    Cabinet(12, 2.0f),
    Microphone(13, 0.0f),
    tParameterInfo{.id = 14, .name = "Metal W EQ 2KHz", .defaultValue = -0.9f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 15, .name = "Metal W EQ 4KHz", .defaultValue = 1.3f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 16, .name = "Metal W EQ 8KHz", .defaultValue = -1.5f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 17, .name = "Metal W EQ 16KHz", .defaultValue = 1.5f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 18: Brekka MH200
constexpr tParameterInfo cAmp18Rows[] = {
    Knob0To10(0, "Brekka MH200 Gain", 9.0f),
    Knob0To10(1, "Brekka MH200 Volume", 10.0f),
    Knob0To10(2, "Brekka MH200 Treble", 6.4f),
    Knob0To10(3, "Brekka MH200 Bass", 5.4f),
    Knob0To10(4, "Brekka MH200 Middle", 4.8f),
    Switch(5, "Brekka MH200 Bypass", 0.0f),
    Cabinet(6, 19.0f),
    Microphone(7, 1.0f),
};

// 19: Brekka MH30
constexpr tParameterInfo cAmp19Rows[] = {
    Knob0To10(0, "Brekka MH30 Gain", 8.9f),
    Knob0To10(1, "Brekka MH30 Bass", 4.9f),
    Knob0To10(2, "Brekka MH30 Middle", 5.0f),
    Knob0To10(3, "Brekka MH30 Treble", 4.1f),
    Knob0To10(4, "Brekka MH30 Volume", 4.9f),
    Switch(5, "Brekka MH30 Bypass", 0.0f),
    Cabinet(6, 18.0f),
    Microphone(7, 1.0f),
};

// 20: Brekka KV50
constexpr tParameterInfo cAmp20Rows[] = {
    Knob0To10(0, "Brekka KV50 Volume", 5.9f),
    Knob0To10(1, "Brekka KV50 Drive", 10.0f),
    Knob0To10(2, "Brekka KV50 Bass", 5.0f),
    Knob0To10(3, "Brekka KV50 Middle", 6.7f),
    Knob0To10(4, "Brekka KV50 Treble", 10.0f),
    Knob0To10(5, "Brekka KV50 Gain", 5.2f),
    Switch(6, "Brekka KV50 Bypass", 0.0f),
    Cabinet(7, 15.0f),
    Microphone(8, 1.0f),
};

// 21: Brekka Cragmere
constexpr tParameterInfo cAmp21Rows[] = {
    Knob0To10(0, "Brekka Cragmere Gain", 8.2f),
    Knob0To10(1, "Brekka Cragmere Volume", 2.3f),
    Knob0To10(2, "Brekka Cragmere Reverb", 1.8f),
    Knob0To10(3, "Brekka Cragmere Bass", 7.9f),
    Knob0To10(4, "Brekka Cragmere Middle", 4.3f),
    Knob0To10(5, "Brekka Cragmere Treble", 6.6f),
    Switch(6, "Brekka Cragmere Bypass", 0.0f),
    Cabinet(7, 17.0f),
    Microphone(8, 1.0f),
};

// 22: Brekka Galeborn200
constexpr tParameterInfo cAmp22Rows[] = {
    Knob0To10(0, "Brekka Galeborn200 Gain", 3.8f),
    Knob0To10(1, "Brekka Galeborn200 Volume", 6.0f),
    Knob0To10(2, "Brekka Galeborn200 Treble", 5.4f),
    Knob0To10(3, "Brekka Galeborn200 Middle", 6.2f),
    Knob0To10(4, "Brekka Galeborn200 Bass", 6.8f),
    Knob0To10(5, "Brekka Galeborn200 Gain 2", 4.9f),
    Knob0To10(6, "Brekka Galeborn200 Volume 2", 7.2f),
    Knob0To10(7, "Brekka Galeborn200 Shape", 8.1f),
    Knob0To10(8, "Brekka Galeborn200 Reverb", 8.2f),
    Knob0To10(9, "Brekka Galeborn200 Atten", 4.2f),
    Switch(10, "Brekka Galeborn200 Channel", 0.0f),
    Switch(11, "Brekka Galeborn200 Bypass", 0.0f),
    Cabinet(12, 15.0f),
    Microphone(13, 1.0f),
};

// 23: Brekka WeeDread
constexpr tParameterInfo cAmp23Rows[] = {
    Knob0To10(0, "Brekka WeeDread Volume", 5.8f),
    Knob0To10(1, "Brekka WeeDread Tone", 6.9f),
    Knob0To10(2, "Brekka WeeDread Gain", 6.4f),
    Switch(3, "Brekka WeeDread Output", 1.0f),
    Switch(4, "Brekka WeeDread Bypass", 0.0f),
    Cabinet(5, 16.0f),
    Microphone(6, 0.0f),
};

// 24: Engl Powerball
constexpr tParameterInfo cAmp24Rows[] = {
    Knob0To10(0, "Engl Powerball Gain Clean", 5.5f),
    Knob0To10(1, "Engl Powerball Gain Lead", 8.3f),
    Knob0To10(2, "Engl Powerball Volume Clean", 10.0f),
    Knob0To10(3, "Engl Powerball Volume Crunch", 10.0f),
    Knob0To10(4, "Engl Powerball Volume Low", 7.3f),
    Knob0To10(5, "Engl Powerball Volume High", 7.3f),
    Knob0To10(6, "Engl Powerball Bass Clean", 5.0f),
    Knob0To10(7, "Engl Powerball Bass Lead", 4.8f),
    Knob0To10(8, "Engl Powerball Middle", 4.0f),
    Knob0To10(9, "Engl Powerball Middle Open", 2.6f),
    Knob0To10(10, "Engl Powerball Middle Focused", 7.1f),
    Switch(11, "Engl Powerball Bypass", 0.0f),
    Cabinet(12, 20.0f),
    Microphone(13, 0.0f),
    Knob0To10(14, "Engl Powerball Treble Clean", 5.0f),
    Knob0To10(15, "Engl Powerball Treble Crunch", 5.0f),
    Knob0To10(16, "Engl Powerball Treble Lead", 6.0f),
    Knob0To10(17, "Engl Powerball Presence", 5.6f),
    Knob0To10(18, "Engl Powerball Depth", 5.4f),
    Switch(19, "Engl Powerball Channel", 1.0f),
    Switch(20, "Engl Powerball Open Focused", 0.0f),
    Switch(21, "Engl Powerball Gain Low/High", 0.0f),
    Switch(22, "Engl Powerball Bright", 0.0f),
    Switch(23, "Engl Powerball Bottom", 1.0f),
    Switch(24, "Engl Powerball Bottom Low", 1.0f),
    Switch(25, "Engl Powerball Bottom High", 1.0f),
};

// 25: Engl E650
constexpr tParameterInfo cAmp25Rows[] = {
    Knob0To10(0, "Engl E650 Gain Clean", 5.2f),
    Knob0To10(1, "Engl E650 Gain Lead", 10.0f),
    Knob0To10(2, "Engl E650 Volume Clean", 10.0f),
    Knob0To10(3, "Engl E650 Volume Lead", 4.0f),
    Knob0To10(4, "Engl E650 Bass", 6.2f),
    Knob0To10(5, "Engl E650 Middle", 6.6f),
    Knob0To10(6, "Engl E650 Treble", 5.6f),
    Knob0To10(7, "Engl E650 Presence", 5.5f),
    Switch(8, "Engl E650 Channel", 1.0f),
    Switch(9, "Engl E650 Channel Mode", 0.0f),
    Switch(10, "Engl E650 Bright", 0.0f),
    Switch(11, "Engl E650 Bypass", 0.0f),
    Cabinet(12, 21.0f),
    Microphone(13, 0.0f),
    Switch(14, "Engl E650 Contour", 1.0f),
};
// clang-format on

constexpr std::span<const tParameterInfo> cAmpTables[] = {
    cAmp0Rows,  cAmp1Rows,  cAmp2Rows,  cAmp3Rows,  cAmp4Rows,  cAmp5Rows,  cAmp6Rows,  cAmp7Rows,  cAmp8Rows,
    cAmp9Rows,  cAmp10Rows, cAmp11Rows, cAmp12Rows, cAmp13Rows, cAmp14Rows, cAmp15Rows, cAmp16Rows, cAmp17Rows,
    cAmp18Rows, cAmp19Rows, cAmp20Rows, cAmp21Rows, cAmp22Rows, cAmp23Rows, cAmp24Rows, cAmp25Rows,
};

static_assert(std::size(cAmpTables) == cAmpModelCount);
} // namespace

std::span<const tParameterInfo> AmpParameterRows(int modelIndex)
{
    if (modelIndex < 0 || modelIndex >= cAmpModelCount)
        return {};
    return cAmpTables[modelIndex];
}
