// The parameter rows of every stomp model, one constant table per model, indexed by model index.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Catalogue/ParameterRowKinds.h"

#include <iterator>

namespace {
using namespace ParameterRowKinds;

// One catalogue row a line, however long it is.
// clang-format off

// 0: Delay
constexpr tParameterInfo cStomp0Rows[] = {
    Knob0To10(0, "Delay Level", 4.0f),
    tParameterInfo{.id = 1, .name = "Delay Time", .defaultValue = 360.0f, .displayMin = 10.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 10.0f, .dspMax = 1000.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "Delay Feedback", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 0.9f, .dspCurve = 1, .isTwoState = false},
    DivisionsKnob(3, "Delay BpmDivisions", 4.0f),
    Switch(4, "Delay Bypass", 1.0f),
    Toggle(5, "Delay BpmSync", 0.0f),
};

// 1: Fuzz
constexpr tParameterInfo cStomp1Rows[] = {
    Knob0To10(0, "Fuzz Drive", 7.0f),
    Knob0To10(1, "Fuzz Volume", 5.0f),
    Switch(2, "Fuzz Bypass", 1.0f),
};

// 2: Distortion
constexpr tParameterInfo cStomp2Rows[] = {
    Knob0To10(0, "Distortion Level", 6.0f),
    Knob0To10(1, "Distortion Character", 4.0f),
    Knob0To10(2, "Distortion Tone", 2.3f),
    Knob0To10(3, "Distortion Gain", 6.5f),
    Switch(4, "Distortion Bypass", 1.0f),
};

// 3: Overdrive
constexpr tParameterInfo cStomp3Rows[] = {
    Knob0To10(0, "Overdrive Tone", 4.5f),
    Knob0To10(1, "Overdrive Gain", 8.5f),
    Knob0To10(2, "Overdrive Level", 8.0f),
    Switch(3, "Overdrive Bypass", 1.0f),
};

// 4: Wah
constexpr tParameterInfo cStomp4Rows[] = {
    Knob0To10(0, "Wah Pedal", 5.0f),
    Knob0To10(1, "Wah Auto", 5.0f),
    Switch(2, "Wah Tilt", 0.0f),
    Switch(3, "Wah Bypass", 1.0f),
    tParameterInfo{.id = 4, .name = "Wah Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 5: EnvFilter
constexpr tParameterInfo cStomp5Rows[] = {
    Knob0To10(0, "EnvFilter Resonance", 1.3f),
    Knob0To10(1, "EnvFilter Depth", 4.4f),
    tParameterInfo{.id = 2, .name = "EnvFilter CutOff", .defaultValue = 300.0f, .displayMin = 100.0f, .displayMax = 3500.0f, .displayFormat = nullptr, .displayCurve = 5, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(3, "EnvFilter Bypass", 1.0f),
};

// 6: Chorus
constexpr tParameterInfo cStomp6Rows[] = {
    Knob0To10(0, "Chorus Level", 10.0f),
    Knob0To10(1, "Chorus Depth", 5.0f),
    Knob0To10(2, "Chorus Rate", 3.0f),
    Switch(3, "Chorus Bypass", 1.0f),
};

// 7: Flanger
constexpr tParameterInfo cStomp7Rows[] = {
    Knob0To10(0, "Flanger Level", 10.0f),
    Knob0To10(1, "Flanger Depth", 6.0f),
    Knob0To10(2, "Flanger Rate", 3.0f),
    tParameterInfo{.id = 3, .name = "Flanger Feedback", .defaultValue = 7.5f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -1.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    DivisionsReversedKnob(4, "Flanger BpmDivisions", 5.0f),
    Switch(5, "Flanger Bypass", 1.0f),
    ToggleWholeNumber(6, "Flanger BpmSync", 0.0f),
};

// 8: Phazer
constexpr tParameterInfo cStomp8Rows[] = {
    Knob0To10(0, "Phazer Speed", 3.2f),
    DivisionsReversedKnob(1, "Phazer BpmDivisions", 2.0f),
    Switch(2, "Phazer Bypass", 1.0f),
    ToggleWholeNumber(3, "Phazer BpmSync", 0.0f),
};

// 9: Octaver
constexpr tParameterInfo cStomp9Rows[] = {
    Knob0To10(0, "Octaver Direct", 10.0f),
    Knob0To10(1, "Octaver Octave", 10.0f),
    Switch(2, "Octaver Bypass", 1.0f),
};

// 10: NoiseFilter
constexpr tParameterInfo cStomp10Rows[] = {
    Knob0To10(0, "NoiseFilter Depth", 2.0f),
    Switch(1, "NoiseFilter Bypass", 1.0f),
};

// 11: Empty
constexpr tParameterInfo cStomp11Rows[] = {
    Switch(0, "Empty none", 1.0f),
};

// 12: Compressor
constexpr tParameterInfo cStomp12Rows[] = {
    Knob0To10(0, "Compressor Output", 6.8f),
    Knob0To10(1, "Compressor Sensitivity", 5.3f),
    Switch(2, "Compressor Bypass", 1.0f),
};

// 13: Limiter
constexpr tParameterInfo cStomp13Rows[] = {
    GainKnob(0, "Limiter Limit", 8.0f),
    tParameterInfo{.id = 1, .name = "Limiter Out", .defaultValue = -1.0f, .displayMin = -15.0f, .displayMax = 0.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 0.0f, .dspCurve = 1, .isTwoState = false},
    Switch(2, "Limiter Bypass", 1.0f),
};

// 14: Reverb
constexpr tParameterInfo cStomp14Rows[] = {
    Knob1To10(0, "Reverb Level", 2.0f),
    Knob1To10(1, "Reverb Tone", 5.0f),
    tParameterInfo{.id = 2, .name = "Reverb Swell", .defaultValue = 2.5f, .displayMin = 1.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.6f, .dspMax = 14.0f, .dspCurve = 1, .isTwoState = false},
    Switch(3, "Reverb Bypass", 1.0f),
};

// 15: ParaEQ
constexpr tParameterInfo cStomp15Rows[] = {
    GainKnob(0, "ParaEQ Gain", 0.0f),
    tParameterInfo{.id = 1, .name = "ParaEQ Freq", .defaultValue = 1000.0f, .displayMin = 20.0f, .displayMax = 20000.0f, .displayFormat = "%02.0f", .displayCurve = 6, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 20.0f, .dspMax = 20000.0f, .dspCurve = 6, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "ParaEQ Q", .defaultValue = 0.7f, .displayMin = 0.1f, .displayMax = 8.0f, .displayFormat = "%02.1f", .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.1f, .dspMax = 8.0f, .dspCurve = 7, .isTwoState = false},
    GainKnob(3, "ParaEQ OutLevel", 0.0f),
    Switch(4, "ParaEQ Bypass", 1.0f),
};

// 16: GraphicEQ
constexpr tParameterInfo cStomp16Rows[] = {
    GainKnob(0, "GraphicEQ 100Hz", 0.0f),
    GainKnob(1, "GraphicEQ 300Hz", 0.0f),
    GainKnob(2, "GraphicEQ 800Hz", 0.0f),
    GainKnob(3, "GraphicEQ 1.6kHz", 0.0f),
    GainKnob(4, "GraphicEQ 3.2kHz", 0.0f),
    GainKnob(5, "GraphicEQ 6.4kHz", 0.0f),
    GainKnob(6, "GraphicEQ Gain", 0.0f),
    Switch(7, "GraphicEQ Bypass", 1.0f),
};

// 17: DravelGrister
constexpr tParameterInfo cStomp17Rows[] = {
    Knob1To10(0, "DravelGrister Volume", 6.3f),
    Knob1To10(1, "DravelGrister Sustain", 3.1f),
    Knob1To10(2, "DravelGrister Blend", 6.7f),
    Knob1To10(3, "DravelGrister Tone", 2.0f),
    Switch(4, "DravelGrister ToneBoost", 1.0f),
    Switch(5, "DravelGrister Bypass", 1.0f),
};

// 18: DravelOverdrive
constexpr tParameterInfo cStomp18Rows[] = {
    Knob0To10(0, "DravelOverdrive Level", 8.0f),
    Knob0To10(1, "DravelOverdrive Tone", 6.0f),
    Knob0To10(2, "DravelOverdrive Distortion", 9.1f),
    Switch(3, "DravelOverdrive Bypass", 1.0f),
};

// 19: TapeEcho
constexpr tParameterInfo cStomp19Rows[] = {
    Knob0To10(0, "TapeEcho Echo Level", 3.5f),
    tParameterInfo{.id = 1, .name = "TapeEcho Time", .defaultValue = 360.0f, .displayMin = 1.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 1000.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(2, "TapeEcho Feedback", 6.1f),
    Knob0To10(3, "TapeEcho Brightness", 4.0f),
    Knob0To10(4, "TapeEcho Wow&Flutter", 5.0f),
    DivisionsKnob(5, "TapeEcho Divisions", 4.0f),
    Switch(6, "TapeEcho Bypass", 1.0f),
    Toggle(7, "TapeEcho BpmSync", 1.0f),
};

// 20: DravelPhaser
constexpr tParameterInfo cStomp20Rows[] = {
    Knob0To10(0, "DravelPhaser Intensity", 5.0f),
    Knob0To10(1, "DravelPhaser Freq Range", 1.5f),
    Knob0To10(2, "DravelPhaser Speed Dial", 5.0f),
    Switch(3, "DravelPhaser Bypass", 1.0f),
};

// 21: DravelCompressor
constexpr tParameterInfo cStomp21Rows[] = {
    tParameterInfo{.id = 0, .name = "DravelCompressor CompType", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 3.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 3.0f, .dspCurve = 1, .isTwoState = false},
    Switch(1, "DravelCompressor Bypass", 1.0f),
};

// 22: Double
constexpr tParameterInfo cStomp22Rows[] = {
    Knob0To10(0, "Double Volume", 10.0f),
    tParameterInfo{.id = 1, .name = "Double Pan", .defaultValue = 100.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%02.1f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "Double Delay", .defaultValue = 20.0f, .displayMin = 0.0f, .displayMax = 50.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 50.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 3, .name = "Double Mix", .defaultValue = 42.0f, .displayMin = 0.0f, .displayMax = 100.0f, .displayFormat = "%02.1f%%", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 4, .name = "Double Mode", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 3.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 3.0f, .dspCurve = 0, .isTwoState = false},
    Switch(5, "Double Bypass", 1.0f),
};

// 23: DeEsser
constexpr tParameterInfo cStomp23Rows[] = {
    tParameterInfo{.id = 0, .name = "DeEsser Output", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 4, .isTwoState = false},
    Knob0To10(1, "DeEsser Mode", 3.0f),
    tParameterInfo{.id = 2, .name = "DeEsser Type", .defaultValue = 2.0f, .displayMin = 1.0f, .displayMax = 2.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(3, "DeEsser Bypass", 1.0f),
};

// 24: Choir
constexpr tParameterInfo cStomp24Rows[] = {
    tParameterInfo{.id = 0, .name = "Choir Voice1 Vol", .defaultValue = 10.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 1, .name = "Choir Voice2 Vol", .defaultValue = 10.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "Choir Voice3 Vol", .defaultValue = 7.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 3, .name = "Choir Voice1 Pan", .defaultValue = 100.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%1.0f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 4, .name = "Choir Voice2 Pan", .defaultValue = 100.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%1.0f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 5, .name = "Choir Voice3 Pan", .defaultValue = 0.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%1.0f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 6, .name = "Choir Key", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 11.0f, .displayFormat = nullptr, .displayCurve = 16, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 11.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 7, .name = "Choir Mix", .defaultValue = 25.0f, .displayMin = 0.0f, .displayMax = 100.0f, .displayFormat = "%02.1f%%", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 8, .name = "Choir Scale", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 8.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 8.0f, .dspCurve = 0, .isTwoState = false},
    Switch(9, "Choir Voice1 Enable", 1.0f),
    Switch(10, "Choir Voice2 Enable", 1.0f),
    Switch(11, "Choir Voice3 Enable", 0.0f),
    tParameterInfo{.id = 12, .name = "Choir Voice1 Interval", .defaultValue = 2.0f, .displayMin = -7.0f, .displayMax = 7.0f, .displayFormat = "%01.0f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -7.0f, .dspMax = 7.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 13, .name = "Choir Voice2 Interval", .defaultValue = -3.0f, .displayMin = -7.0f, .displayMax = 7.0f, .displayFormat = "%01.0f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -7.0f, .dspMax = 7.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 14, .name = "Choir Voice3 Interval", .defaultValue = 0.0f, .displayMin = -7.0f, .displayMax = 7.0f, .displayFormat = "%01.0f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -7.0f, .dspMax = 7.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.id = 15, .name = "Choir Voice Selector", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 3.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 3.0f, .dspCurve = 0, .isTwoState = false},
    SwitchWithoutText(16, "Choir Bypass", 1.0f),
};

// 25: PitchFix
constexpr tParameterInfo cStomp25Rows[] = {
    tParameterInfo{.id = 0, .name = "PitchFix Mode", .defaultValue = 2.0f, .displayMin = 1.0f, .displayMax = 3.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 2.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 1, .name = "PitchFix Scale", .defaultValue = 1.0f, .displayMin = 1.0f, .displayMax = 8.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 7.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "PitchFix Key", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    SwitchWithoutText(3, "PitchFix Bypass", 1.0f),
};

// 26: Morph
constexpr tParameterInfo cStomp26Rows[] = {
    tParameterInfo{.id = 0, .name = "Morph X", .defaultValue = 0.5f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 1, .name = "Morph Y", .defaultValue = 0.0f, .displayMin = -12.0f, .displayMax = 12.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -12.0f, .dspMax = 12.0f, .dspCurve = 1, .isTwoState = false},
    SwitchWithoutText(2, "Morph X Enable", 1.0f),
    SwitchWithoutText(3, "Morph Y Enable", 0.0f),
    SwitchWithoutText(4, "Morph Bypass", 1.0f),
};

// 27: Gate
constexpr tParameterInfo cStomp27Rows[] = {
    Knob0To10(0, "Gate Level", 2.0f),
    tParameterInfo{.id = 1, .name = "Gate Led", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = true},
    tParameterInfo{.id = 2, .name = "Gate Mode", .defaultValue = 0.5f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(3, "Gate Bypass", 1.0f),
};

// 28: DistWah
constexpr tParameterInfo cStomp28Rows[] = {
    tParameterInfo{.id = 0, .name = "DistWah Pedal", .defaultValue = 4.5f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 10.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(1, "DistWah Gain", 5.0f),
    Knob0To10(2, "DistWah Volume", 6.0f),
    Knob0To10(3, "DistWah Auto", 5.0f),
    tParameterInfo{.id = 4, .name = "DistWah Tilt", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 10.0f, .dspCurve = 1, .isTwoState = true},
    Switch(5, "DistWah Bypass", 1.0f),
    Switch(6, "DistWah Dist Bypass", 1.0f),
    tParameterInfo{.id = 7, .name = "DistWah Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 29: Octo Blue
constexpr tParameterInfo cStomp29Rows[] = {
    Knob0To10(0, "Octo Blue Output", 7.0f),
    Knob0To10(1, "Octo Blue Blend", 8.0f),
    Switch(2, "Octo Blue Bypass", 1.0f),
};

// 30: Boost
constexpr tParameterInfo cStomp30Rows[] = {
    tParameterInfo{.id = 0, .name = "Boost Level", .defaultValue = 16.0f, .displayMin = 0.0f, .displayMax = 20.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 20.0f, .dspCurve = 1, .isTwoState = false},
    Switch(1, "Boost Bypass", 1.0f),
};

// 31: X-Chorus
constexpr tParameterInfo cStomp31Rows[] = {
    Knob0To10(0, "X-Chorus Intensity", 7.0f),
    Knob0To10(1, "X-Chorus Width", 7.0f),
    Knob0To10(2, "X-Chorus Rate", 4.0f),
    Knob0To10(3, "X-Chorus Bass", 4.0f),
    Knob0To10(4, "X-Chorus Treble", 4.5f),
    Switch(5, "X-Chorus Bypass", 1.0f),
};

// 32: /Delay
constexpr tParameterInfo cStomp32Rows[] = {
    Knob0To10(0, "/Delay Level", 7.0f),
    tParameterInfo{.id = 1, .name = "/Delay Time", .defaultValue = 500.0f, .displayMin = 1.0f, .displayMax = 800.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 800.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(2, "/Delay Feedback", 6.0f),
    DivisionsKnob(3, "/Delay BpmDivisions", 4.0f),
    Switch(4, "/Delay Bypass", 1.0f),
    Toggle(5, "/Delay BpmSync", 1.0f),
};

// 33: Skarvel
constexpr tParameterInfo cStomp33Rows[] = {
    Knob0To10(0, "Skarvel Gain", 8.5f),
    Knob0To10(1, "Skarvel Tone", 7.3f),
    Knob0To10(2, "Skarvel Mix", 8.8f),
    Knob0To10(3, "Skarvel Level", 4.9f),
    Switch(4, "Skarvel Bypass", 1.0f),
    ToggleWholeNumber(5, "Skarvel Voice", 0.0f),
    Knob0To10(6, "Skarvel Boost", 5.9f),
    ToggleWholeNumber(7, "Skarvel Boost Active", 0.0f),
};

// 34: Big Pig
constexpr tParameterInfo cStomp34Rows[] = {
    Knob0To10(0, "Big Pig Sustain", 6.4f),
    Knob0To10(1, "Big Pig Tone", 4.5f),
    Knob0To10(2, "Big Pig Volume", 4.2f),
    Switch(3, "Big Pig Bypass", 1.0f),
};

// 35: Metal Distortion
constexpr tParameterInfo cStomp35Rows[] = {
    Knob0To10(0, "Metal Distortion Dist", 5.6f),
    Knob0To10(1, "Metal Distortion Color L", 4.9f),
    Knob0To10(2, "Metal Distortion Color H", 6.6f),
    Knob0To10(3, "Metal Distortion Level", 4.7f),
    Switch(4, "Metal Distortion Bypass", 1.0f),
};

// 36: FuzzAge
constexpr tParameterInfo cStomp36Rows[] = {
    Knob0To10(0, "FuzzAge Fuzz", 6.7f),
    Knob0To10(1, "FuzzAge Volume", 4.9f),
    Switch(2, "FuzzAge Bypass", 1.0f),
};

// 37: OctaV
constexpr tParameterInfo cStomp37Rows[] = {
    Knob0To10(0, "OctaV Drive", 8.5f),
    Knob0To10(1, "OctaV Volume", 3.4f),
    Switch(2, "OctaV Bypass", 1.0f),
};

// 38: UniV
constexpr tParameterInfo cStomp38Rows[] = {
    Knob0To10(0, "UniV Rate", 2.7f),
    Knob0To10(1, "UniV Intensity", 3.3f),
    Knob0To10(2, "UniV Volume", 7.8f),
    ToggleWholeNumber(3, "UniV Mode", 0.0f),
    Switch(4, "UniV Bypass", 1.0f),
};

// 39: Wah 46
constexpr tParameterInfo cStomp39Rows[] = {
    Knob0To10(0, "Wah 46 Pedal", 3.0f),
    Knob0To10(1, "Wah 46 Auto", 5.0f),
    Switch(2, "Wah 46 Tilt", 0.0f),
    Switch(3, "Wah 46 Bypass", 1.0f),
    tParameterInfo{.id = 4, .name = "Wah 46 Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 40: Wharmonator
constexpr tParameterInfo cStomp40Rows[] = {
    Knob0To10(0, "Wharmonator Pedal", 0.0f),
    tParameterInfo{.id = 1, .name = "Wharmonator Bend", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 4.0f, .displayFormat = nullptr, .displayCurve = 18, .altMin = 0.0f, .altMax = 4.0f, .dspMin = 0.0f, .dspMax = 4.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 2, .name = "Wharmonator Harm", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = nullptr, .displayCurve = 19, .altMin = 0.0f, .altMax = 10.0f, .dspMin = 0.0f, .dspMax = 10.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.id = 3, .name = "Wharmonator Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(4, "Wharmonator Mode", 0.0f),
    Switch(5, "Wharmonator Tilt", 0.0f),
    Switch(6, "Wharmonator Bypass", 1.0f),
};

// 41: X-Flanger
constexpr tParameterInfo cStomp41Rows[] = {
    Knob0To10(0, "X-Flanger Manual", 3.3f),
    Knob0To10(1, "X-Flanger Width", 6.0f),
    Knob0To10(2, "X-Flanger Speed", 2.6f),
    Knob0To10(3, "X-Flanger Regen", 3.2f),
    Switch(3, "X-Flanger Bypass", 1.0f),
};

// 42: Echo Jaunt
constexpr tParameterInfo cStomp42Rows[] = {
    tParameterInfo{.id = 0, .name = "Echo Jaunt Time", .defaultValue = 485.7f, .displayMin = 10.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 10.0f, .dspMax = 1000.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(1, "Echo Jaunt Level", 2.3f),
    tParameterInfo{.id = 2, .name = "Echo Jaunt Feedback", .defaultValue = 3.1f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 0.9f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(3, "Echo Jaunt Tone", 6.4f),
    Toggle(4, "Echo Jaunt BpmSync", 0.0f),
    DivisionsKnob(5, "Echo Jaunt BpmDivisions", 4.0f),
    Switch(6, "Echo Jaunt Bypass", 1.0f),
};

// 43: Turnpike Drive
constexpr tParameterInfo cStomp43Rows[] = {
    Knob0To10(0, "Turnpike Drive Crunch", 8.3f),
    Knob0To10(1, "Turnpike Drive Level", 7.8f),
    Knob0To10(2, "Turnpike Drive Tone", 9.6f),
    Switch(3, "Turnpike Drive Bypass", 1.0f),
};

// 44: The Rattler
constexpr tParameterInfo cStomp44Rows[] = {
    tParameterInfo{.id = 0, .name = "The Rattler Rate", .defaultValue = 566.4f, .displayMin = 1.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(1, "The Rattler Depth", 8.4f),
    Knob0To10(2, "The Rattler Shape", 1.5f),
    Toggle(3, "The Rattler BpmSync", 0.0f),
    DivisionsKnob(4, "The Rattler BpmDivisions", 4.0f),
    Switch(5, "The Rattler Bypass", 1.0f),
};
// clang-format on

constexpr std::span<const tParameterInfo> cStompTables[] = {
    cStomp0Rows,  cStomp1Rows,  cStomp2Rows,  cStomp3Rows,  cStomp4Rows,  cStomp5Rows,  cStomp6Rows,  cStomp7Rows,
    cStomp8Rows,  cStomp9Rows,  cStomp10Rows, cStomp11Rows, cStomp12Rows, cStomp13Rows, cStomp14Rows, cStomp15Rows,
    cStomp16Rows, cStomp17Rows, cStomp18Rows, cStomp19Rows, cStomp20Rows, cStomp21Rows, cStomp22Rows, cStomp23Rows,
    cStomp24Rows, cStomp25Rows, cStomp26Rows, cStomp27Rows, cStomp28Rows, cStomp29Rows, cStomp30Rows, cStomp31Rows,
    cStomp32Rows, cStomp33Rows, cStomp34Rows, cStomp35Rows, cStomp36Rows, cStomp37Rows, cStomp38Rows, cStomp39Rows,
    cStomp40Rows, cStomp41Rows, cStomp42Rows, cStomp43Rows, cStomp44Rows,
};

static_assert(std::size(cStompTables) == cStompModelCount);
} // namespace

std::span<const tParameterInfo> StompParameterRows(int modelIndex)
{
    if (modelIndex < 0 || modelIndex >= cStompModelCount)
        return {};
    return cStompTables[modelIndex];
}
