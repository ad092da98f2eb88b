// The parameter rows of every stomp model, one constant table per model, indexed by model index.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Catalogue/ParameterRowKinds.h"
#include "Application/Sources/Catalogue/Rows/BigMuffPiRows.h"
#include "Application/Sources/Catalogue/Rows/BoosterRows.h"
#include "Application/Sources/Catalogue/Rows/BossDD3Rows.h"
#include "Application/Sources/Catalogue/Rows/BossHM2Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaDelayRows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaDistortionRows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaTremoloRows.h"
#include "Application/Sources/Catalogue/Rows/ChorusRows.h"
#include "Application/Sources/Catalogue/Rows/DeEsserRows.h"
#include "Application/Sources/Catalogue/Rows/DelayRows.h"
#include "Application/Sources/Catalogue/Rows/DistortionRows.h"
#include "Application/Sources/Catalogue/Rows/DravelCompressorRows.h"
#include "Application/Sources/Catalogue/Rows/DravelGristerRows.h"
#include "Application/Sources/Catalogue/Rows/DravelOverdriveRows.h"
#include "Application/Sources/Catalogue/Rows/DravelPhaserRows.h"
#include "Application/Sources/Catalogue/Rows/DunlopCWRows.h"
#include "Application/Sources/Catalogue/Rows/DynaCompRows.h"
#include "Application/Sources/Catalogue/Rows/EmptyStompRows.h"
#include "Application/Sources/Catalogue/Rows/EnvelopeFilterRows.h"
#include "Application/Sources/Catalogue/Rows/FlangerRows.h"
#include "Application/Sources/Catalogue/Rows/FuzzFaceRows.h"
#include "Application/Sources/Catalogue/Rows/FuzzRows.h"
#include "Application/Sources/Catalogue/Rows/GraphicEqRows.h"
#include "Application/Sources/Catalogue/Rows/LimiterRows.h"
#include "Application/Sources/Catalogue/Rows/MXR117FlangerRows.h"
#include "Application/Sources/Catalogue/Rows/MXRBlueBoxRows.h"
#include "Application/Sources/Catalogue/Rows/MXRSmartGateRows.h"
#include "Application/Sources/Catalogue/Rows/MXRStereoChorusRows.h"
#include "Application/Sources/Catalogue/Rows/NoiseFilterRows.h"
#include "Application/Sources/Catalogue/Rows/OctaverRows.h"
#include "Application/Sources/Catalogue/Rows/OctaviaRows.h"
#include "Application/Sources/Catalogue/Rows/OverdriveRows.h"
#include "Application/Sources/Catalogue/Rows/ParametricEqRows.h"
#include "Application/Sources/Catalogue/Rows/PhaserRows.h"
#include "Application/Sources/Catalogue/Rows/ReverbRows.h"
#include "Application/Sources/Catalogue/Rows/TRexSkarvellRows.h"
#include "Application/Sources/Catalogue/Rows/TapeEchoRows.h"
#include "Application/Sources/Catalogue/Rows/UniVibeRows.h"
#include "Application/Sources/Catalogue/Rows/VoiceChoirRows.h"
#include "Application/Sources/Catalogue/Rows/VoiceDoubleRows.h"
#include "Application/Sources/Catalogue/Rows/VoiceMorphRows.h"
#include "Application/Sources/Catalogue/Rows/VoicePitchFixRows.h"
#include "Application/Sources/Catalogue/Rows/VoiceWhammyRows.h"
#include "Application/Sources/Catalogue/Rows/VoxWahRows.h"
#include "Application/Sources/Catalogue/Rows/WahRows.h"

#include <iterator>

namespace {
using namespace ParameterRowKinds;

// One catalogue row a line, however long it is.
// clang-format off

// 0: Delay
constexpr tParameterInfo cStomp0Rows[] = {
    Knob0To10(DelayRows::kLevel, "Delay Level", 4.0f),
    tParameterInfo{.row = DelayRows::kTime, .name = "Delay Time", .defaultValue = 360.0f, .displayMin = 10.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 10.0f, .dspMax = 1000.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = DelayRows::kFeedback, .name = "Delay Feedback", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 0.9f, .dspCurve = 1, .isTwoState = false},
    DivisionsKnob(DelayRows::kBpmDivisions, "Delay BpmDivisions", 4.0f),
    Switch(DelayRows::kBypass, "Delay Bypass", 1.0f),
    Toggle(DelayRows::kBpmSync, "Delay BpmSync", 0.0f),
};

// 1: Fuzz
constexpr tParameterInfo cStomp1Rows[] = {
    Knob0To10(FuzzRows::kDrive, "Fuzz Drive", 7.0f),
    Knob0To10(FuzzRows::kVolume, "Fuzz Volume", 5.0f),
    Switch(FuzzRows::kBypass, "Fuzz Bypass", 1.0f),
};

// 2: Distortion
constexpr tParameterInfo cStomp2Rows[] = {
    Knob0To10(DistortionRows::kLevel, "Distortion Level", 6.0f),
    Knob0To10(DistortionRows::kCharacter, "Distortion Character", 4.0f),
    Knob0To10(DistortionRows::kTone, "Distortion Tone", 2.3f),
    Knob0To10(DistortionRows::kGain, "Distortion Gain", 6.5f),
    Switch(DistortionRows::kBypass, "Distortion Bypass", 1.0f),
};

// 3: Overdrive
constexpr tParameterInfo cStomp3Rows[] = {
    Knob0To10(OverdriveRows::kTone, "Overdrive Tone", 4.5f),
    Knob0To10(OverdriveRows::kGain, "Overdrive Gain", 8.5f),
    Knob0To10(OverdriveRows::kLevel, "Overdrive Level", 8.0f),
    Switch(OverdriveRows::kBypass, "Overdrive Bypass", 1.0f),
};

// 4: Wah
constexpr tParameterInfo cStomp4Rows[] = {
    Knob0To10(WahRows::kPedal, "Wah Pedal", 5.0f),
    Knob0To10(WahRows::kAuto, "Wah Auto", 5.0f),
    Switch(WahRows::kTilt, "Wah Tilt", 0.0f),
    Switch(WahRows::kBypass, "Wah Bypass", 1.0f),
    tParameterInfo{.row = WahRows::kMode, .name = "Wah Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 5: EnvFilter
constexpr tParameterInfo cStomp5Rows[] = {
    Knob0To10(EnvelopeFilterRows::kResonance, "EnvFilter Resonance", 1.3f),
    Knob0To10(EnvelopeFilterRows::kDepth, "EnvFilter Depth", 4.4f),
    tParameterInfo{.row = EnvelopeFilterRows::kCutOff, .name = "EnvFilter CutOff", .defaultValue = 300.0f, .displayMin = 100.0f, .displayMax = 3500.0f, .displayFormat = nullptr, .displayCurve = 5, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(EnvelopeFilterRows::kBypass, "EnvFilter Bypass", 1.0f),
};

// 6: Chorus
constexpr tParameterInfo cStomp6Rows[] = {
    Knob0To10(ChorusRows::kLevel, "Chorus Level", 10.0f),
    Knob0To10(ChorusRows::kDepth, "Chorus Depth", 5.0f),
    Knob0To10(ChorusRows::kRate, "Chorus Rate", 3.0f),
    Switch(ChorusRows::kBypass, "Chorus Bypass", 1.0f),
};

// 7: Flanger
constexpr tParameterInfo cStomp7Rows[] = {
    Knob0To10(FlangerRows::kLevel, "Flanger Level", 10.0f),
    Knob0To10(FlangerRows::kDepth, "Flanger Depth", 6.0f),
    Knob0To10(FlangerRows::kRate, "Flanger Rate", 3.0f),
    tParameterInfo{.row = FlangerRows::kFeedback, .name = "Flanger Feedback", .defaultValue = 7.5f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -1.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    DivisionsReversedKnob(FlangerRows::kBpmDivisions, "Flanger BpmDivisions", 5.0f),
    Switch(FlangerRows::kBypass, "Flanger Bypass", 1.0f),
    ToggleWholeNumber(FlangerRows::kBpmSync, "Flanger BpmSync", 0.0f),
};

// 8: Phazer
constexpr tParameterInfo cStomp8Rows[] = {
    Knob0To10(PhaserRows::kSpeed, "Phazer Speed", 3.2f),
    DivisionsReversedKnob(PhaserRows::kBpmDivisions, "Phazer BpmDivisions", 2.0f),
    Switch(PhaserRows::kBypass, "Phazer Bypass", 1.0f),
    ToggleWholeNumber(PhaserRows::kBpmSync, "Phazer BpmSync", 0.0f),
};

// 9: Octaver
constexpr tParameterInfo cStomp9Rows[] = {
    Knob0To10(OctaverRows::kDirect, "Octaver Direct", 10.0f),
    Knob0To10(OctaverRows::kOctave, "Octaver Octave", 10.0f),
    Switch(OctaverRows::kBypass, "Octaver Bypass", 1.0f),
};

// 10: NoiseFilter
constexpr tParameterInfo cStomp10Rows[] = {
    Knob0To10(NoiseFilterRows::kDepth, "NoiseFilter Depth", 2.0f),
    Switch(NoiseFilterRows::kBypass, "NoiseFilter Bypass", 1.0f),
};

// 11: Empty
constexpr tParameterInfo cStomp11Rows[] = {
    Switch(EmptyStompRows::kBypass, "Empty none", 1.0f),
};

// 12: Compressor
constexpr tParameterInfo cStomp12Rows[] = {
    Knob0To10(DynaCompRows::kOutput, "Compressor Output", 6.8f),
    Knob0To10(DynaCompRows::kSensitivity, "Compressor Sensitivity", 5.3f),
    Switch(DynaCompRows::kBypass, "Compressor Bypass", 1.0f),
};

// 13: Limiter
constexpr tParameterInfo cStomp13Rows[] = {
    GainKnob(LimiterRows::kLimit, "Limiter Limit", 8.0f),
    tParameterInfo{.row = LimiterRows::kOut, .name = "Limiter Out", .defaultValue = -1.0f, .displayMin = -15.0f, .displayMax = 0.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 0.0f, .dspCurve = 1, .isTwoState = false},
    Switch(LimiterRows::kBypass, "Limiter Bypass", 1.0f),
};

// 14: Reverb
constexpr tParameterInfo cStomp14Rows[] = {
    Knob1To10(ReverbRows::kLevel, "Reverb Level", 2.0f),
    Knob1To10(ReverbRows::kTone, "Reverb Tone", 5.0f),
    tParameterInfo{.row = ReverbRows::kSwell, .name = "Reverb Swell", .defaultValue = 2.5f, .displayMin = 1.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.6f, .dspMax = 14.0f, .dspCurve = 1, .isTwoState = false},
    Switch(ReverbRows::kBypass, "Reverb Bypass", 1.0f),
};

// 15: ParaEQ
constexpr tParameterInfo cStomp15Rows[] = {
    GainKnob(ParametricEqRows::kGain, "ParaEQ Gain", 0.0f),
    tParameterInfo{.row = ParametricEqRows::kFreq, .name = "ParaEQ Freq", .defaultValue = 1000.0f, .displayMin = 20.0f, .displayMax = 20000.0f, .displayFormat = "%02.0f", .displayCurve = 6, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 20.0f, .dspMax = 20000.0f, .dspCurve = 6, .isTwoState = false},
    tParameterInfo{.row = ParametricEqRows::kQ, .name = "ParaEQ Q", .defaultValue = 0.7f, .displayMin = 0.1f, .displayMax = 8.0f, .displayFormat = "%02.1f", .displayCurve = 7, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.1f, .dspMax = 8.0f, .dspCurve = 7, .isTwoState = false},
    GainKnob(ParametricEqRows::kOutLevel, "ParaEQ OutLevel", 0.0f),
    Switch(ParametricEqRows::kBypass, "ParaEQ Bypass", 1.0f),
};

// 16: GraphicEQ
constexpr tParameterInfo cStomp16Rows[] = {
    GainKnob(GraphicEqRows::kRow100Hz, "GraphicEQ 100Hz", 0.0f),
    GainKnob(GraphicEqRows::kRow300Hz, "GraphicEQ 300Hz", 0.0f),
    GainKnob(GraphicEqRows::kRow800Hz, "GraphicEQ 800Hz", 0.0f),
    GainKnob(GraphicEqRows::kRow16kHz, "GraphicEQ 1.6kHz", 0.0f),
    GainKnob(GraphicEqRows::kRow32kHz, "GraphicEQ 3.2kHz", 0.0f),
    GainKnob(GraphicEqRows::kRow64kHz, "GraphicEQ 6.4kHz", 0.0f),
    GainKnob(GraphicEqRows::kGain, "GraphicEQ Gain", 0.0f),
    Switch(GraphicEqRows::kBypass, "GraphicEQ Bypass", 1.0f),
};

// 17: DravelGrister
constexpr tParameterInfo cStomp17Rows[] = {
    Knob1To10(DravelGristerRows::kVolume, "DravelGrister Volume", 6.3f),
    Knob1To10(DravelGristerRows::kSustain, "DravelGrister Sustain", 3.1f),
    Knob1To10(DravelGristerRows::kBlend, "DravelGrister Blend", 6.7f),
    Knob1To10(DravelGristerRows::kTone, "DravelGrister Tone", 2.0f),
    Switch(DravelGristerRows::kToneBoost, "DravelGrister ToneBoost", 1.0f),
    Switch(DravelGristerRows::kBypass, "DravelGrister Bypass", 1.0f),
};

// 18: DravelOverdrive
constexpr tParameterInfo cStomp18Rows[] = {
    Knob0To10(DravelOverdriveRows::kLevel, "DravelOverdrive Level", 8.0f),
    Knob0To10(DravelOverdriveRows::kTone, "DravelOverdrive Tone", 6.0f),
    Knob0To10(DravelOverdriveRows::kDistortion, "DravelOverdrive Distortion", 9.1f),
    Switch(DravelOverdriveRows::kBypass, "DravelOverdrive Bypass", 1.0f),
};

// 19: TapeEcho
constexpr tParameterInfo cStomp19Rows[] = {
    Knob0To10(TapeEchoRows::kEchoLevel, "TapeEcho Echo Level", 3.5f),
    tParameterInfo{.row = TapeEchoRows::kTime, .name = "TapeEcho Time", .defaultValue = 360.0f, .displayMin = 1.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 1000.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(TapeEchoRows::kFeedback, "TapeEcho Feedback", 6.1f),
    Knob0To10(TapeEchoRows::kBrightness, "TapeEcho Brightness", 4.0f),
    Knob0To10(TapeEchoRows::kWowFlutter, "TapeEcho Wow&Flutter", 5.0f),
    DivisionsKnob(TapeEchoRows::kDivisions, "TapeEcho Divisions", 4.0f),
    Switch(TapeEchoRows::kBypass, "TapeEcho Bypass", 1.0f),
    Toggle(TapeEchoRows::kBpmSync, "TapeEcho BpmSync", 1.0f),
};

// 20: DravelPhaser
constexpr tParameterInfo cStomp20Rows[] = {
    Knob0To10(DravelPhaserRows::kIntensity, "DravelPhaser Intensity", 5.0f),
    Knob0To10(DravelPhaserRows::kFreqRange, "DravelPhaser Freq Range", 1.5f),
    Knob0To10(DravelPhaserRows::kSpeedDial, "DravelPhaser Speed Dial", 5.0f),
    Switch(DravelPhaserRows::kBypass, "DravelPhaser Bypass", 1.0f),
};

// 21: DravelCompressor
constexpr tParameterInfo cStomp21Rows[] = {
    tParameterInfo{.row = DravelCompressorRows::kCompType, .name = "DravelCompressor CompType", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 3.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 3.0f, .dspCurve = 1, .isTwoState = false},
    Switch(DravelCompressorRows::kBypass, "DravelCompressor Bypass", 1.0f),
};

// 22: Double
constexpr tParameterInfo cStomp22Rows[] = {
    Knob0To10(VoiceDoubleRows::kVolume, "Double Volume", 10.0f),
    tParameterInfo{.row = VoiceDoubleRows::kPan, .name = "Double Pan", .defaultValue = 100.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%02.1f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceDoubleRows::kDelay, .name = "Double Delay", .defaultValue = 20.0f, .displayMin = 0.0f, .displayMax = 50.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 50.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceDoubleRows::kMix, .name = "Double Mix", .defaultValue = 42.0f, .displayMin = 0.0f, .displayMax = 100.0f, .displayFormat = "%02.1f%%", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceDoubleRows::kMode, .name = "Double Mode", .defaultValue = 2.0f, .displayMin = 0.0f, .displayMax = 3.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 3.0f, .dspCurve = 0, .isTwoState = false},
    Switch(VoiceDoubleRows::kBypass, "Double Bypass", 1.0f),
};

// 23: DeEsser
constexpr tParameterInfo cStomp23Rows[] = {
    tParameterInfo{.row = DeEsserRows::kOutput, .name = "DeEsser Output", .defaultValue = 0.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -15.0f, .dspMax = 15.0f, .dspCurve = 4, .isTwoState = false},
    Knob0To10(DeEsserRows::kMode, "DeEsser Mode", 3.0f),
    tParameterInfo{.row = DeEsserRows::kType, .name = "DeEsser Type", .defaultValue = 2.0f, .displayMin = 1.0f, .displayMax = 2.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(DeEsserRows::kBypass, "DeEsser Bypass", 1.0f),
};

// 24: Choir
constexpr tParameterInfo cStomp24Rows[] = {
    tParameterInfo{.row = VoiceChoirRows::kVoice1Vol, .name = "Choir Voice1 Vol", .defaultValue = 10.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice2Vol, .name = "Choir Voice2 Vol", .defaultValue = 10.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice3Vol, .name = "Choir Voice3 Vol", .defaultValue = 7.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice1Pan, .name = "Choir Voice1 Pan", .defaultValue = 100.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%1.0f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice2Pan, .name = "Choir Voice2 Pan", .defaultValue = 100.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%1.0f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice3Pan, .name = "Choir Voice3 Pan", .defaultValue = 0.0f, .displayMin = -100.0f, .displayMax = 100.0f, .displayFormat = "%1.0f", .displayCurve = 11, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kKey, .name = "Choir Key", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 11.0f, .displayFormat = nullptr, .displayCurve = 16, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 11.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kMix, .name = "Choir Mix", .defaultValue = 25.0f, .displayMin = 0.0f, .displayMax = 100.0f, .displayFormat = "%02.1f%%", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kScale, .name = "Choir Scale", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 8.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 8.0f, .dspCurve = 0, .isTwoState = false},
    Switch(VoiceChoirRows::kVoice1Enable, "Choir Voice1 Enable", 1.0f),
    Switch(VoiceChoirRows::kVoice2Enable, "Choir Voice2 Enable", 1.0f),
    Switch(VoiceChoirRows::kVoice3Enable, "Choir Voice3 Enable", 0.0f),
    tParameterInfo{.row = VoiceChoirRows::kVoice1Interval, .name = "Choir Voice1 Interval", .defaultValue = 2.0f, .displayMin = -7.0f, .displayMax = 7.0f, .displayFormat = "%01.0f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -7.0f, .dspMax = 7.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice2Interval, .name = "Choir Voice2 Interval", .defaultValue = -3.0f, .displayMin = -7.0f, .displayMax = 7.0f, .displayFormat = "%01.0f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -7.0f, .dspMax = 7.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoice3Interval, .name = "Choir Voice3 Interval", .defaultValue = 0.0f, .displayMin = -7.0f, .displayMax = 7.0f, .displayFormat = "%01.0f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -7.0f, .dspMax = 7.0f, .dspCurve = 0, .isTwoState = false},
    tParameterInfo{.row = VoiceChoirRows::kVoiceSelector, .name = "Choir Voice Selector", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 3.0f, .displayFormat = nullptr, .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 3.0f, .dspCurve = 0, .isTwoState = false},
    SwitchWithoutText(VoiceChoirRows::kBypass, "Choir Bypass", 1.0f),
};

// 25: PitchFix
constexpr tParameterInfo cStomp25Rows[] = {
    tParameterInfo{.row = VoicePitchFixRows::kMode, .name = "PitchFix Mode", .defaultValue = 2.0f, .displayMin = 1.0f, .displayMax = 3.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 2.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoicePitchFixRows::kScale, .name = "PitchFix Scale", .defaultValue = 1.0f, .displayMin = 1.0f, .displayMax = 8.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 7.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoicePitchFixRows::kKey, .name = "PitchFix Key", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = nullptr, .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = false},
    SwitchWithoutText(VoicePitchFixRows::kBypass, "PitchFix Bypass", 1.0f),
};

// 26: Morph
constexpr tParameterInfo cStomp26Rows[] = {
    tParameterInfo{.row = VoiceMorphRows::kX, .name = "Morph X", .defaultValue = 0.5f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceMorphRows::kY, .name = "Morph Y", .defaultValue = 0.0f, .displayMin = -12.0f, .displayMax = 12.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = -12.0f, .dspMax = 12.0f, .dspCurve = 1, .isTwoState = false},
    SwitchWithoutText(VoiceMorphRows::kXEnable, "Morph X Enable", 1.0f),
    SwitchWithoutText(VoiceMorphRows::kYEnable, "Morph Y Enable", 0.0f),
    SwitchWithoutText(VoiceMorphRows::kBypass, "Morph Bypass", 1.0f),
};

// 27: Gate
constexpr tParameterInfo cStomp27Rows[] = {
    Knob0To10(MXRSmartGateRows::kLevel, "Gate Level", 2.0f),
    tParameterInfo{.row = MXRSmartGateRows::kLed, .name = "Gate Led", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 0, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 0, .isTwoState = true},
    tParameterInfo{.row = MXRSmartGateRows::kMode, .name = "Gate Mode", .defaultValue = 0.5f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(MXRSmartGateRows::kBypass, "Gate Bypass", 1.0f),
};

// 28: DistWah
constexpr tParameterInfo cStomp28Rows[] = {
    tParameterInfo{.row = DunlopCWRows::kPedal, .name = "DistWah Pedal", .defaultValue = 4.5f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 10.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(DunlopCWRows::kGain, "DistWah Gain", 5.0f),
    Knob0To10(DunlopCWRows::kVolume, "DistWah Volume", 6.0f),
    Knob0To10(DunlopCWRows::kAuto, "DistWah Auto", 5.0f),
    tParameterInfo{.row = DunlopCWRows::kTilt, .name = "DistWah Tilt", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 10.0f, .dspCurve = 1, .isTwoState = true},
    Switch(DunlopCWRows::kBypass, "DistWah Bypass", 1.0f),
    Switch(DunlopCWRows::kDistBypass, "DistWah Dist Bypass", 1.0f),
    tParameterInfo{.row = DunlopCWRows::kMode, .name = "DistWah Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 29: Octo Blue
constexpr tParameterInfo cStomp29Rows[] = {
    Knob0To10(MXRBlueBoxRows::kBlueOutput, "Octo Blue Output", 7.0f),
    Knob0To10(MXRBlueBoxRows::kBlueBlend, "Octo Blue Blend", 8.0f),
    Switch(MXRBlueBoxRows::kBlueBypass, "Octo Blue Bypass", 1.0f),
};

// 30: Boost
constexpr tParameterInfo cStomp30Rows[] = {
    tParameterInfo{.row = BoosterRows::kLevel, .name = "Boost Level", .defaultValue = 16.0f, .displayMin = 0.0f, .displayMax = 20.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 20.0f, .dspCurve = 1, .isTwoState = false},
    Switch(BoosterRows::kBypass, "Boost Bypass", 1.0f),
};

// 31: X-Chorus
constexpr tParameterInfo cStomp31Rows[] = {
    Knob0To10(MXRStereoChorusRows::kIntensity, "X-Chorus Intensity", 7.0f),
    Knob0To10(MXRStereoChorusRows::kWidth, "X-Chorus Width", 7.0f),
    Knob0To10(MXRStereoChorusRows::kRate, "X-Chorus Rate", 4.0f),
    Knob0To10(MXRStereoChorusRows::kBass, "X-Chorus Bass", 4.0f),
    Knob0To10(MXRStereoChorusRows::kTreble, "X-Chorus Treble", 4.5f),
    Switch(MXRStereoChorusRows::kBypass, "X-Chorus Bypass", 1.0f),
};

// 32: /Delay
constexpr tParameterInfo cStomp32Rows[] = {
    Knob0To10(BossDD3Rows::kLevel, "/Delay Level", 7.0f),
    tParameterInfo{.row = BossDD3Rows::kTime, .name = "/Delay Time", .defaultValue = 500.0f, .displayMin = 1.0f, .displayMax = 800.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 1.0f, .dspMax = 800.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(BossDD3Rows::kFeedback, "/Delay Feedback", 6.0f),
    DivisionsKnob(BossDD3Rows::kBpmDivisions, "/Delay BpmDivisions", 4.0f),
    Switch(BossDD3Rows::kBypass, "/Delay Bypass", 1.0f),
    Toggle(BossDD3Rows::kBpmSync, "/Delay BpmSync", 1.0f),
};

// 33: Skarvel
constexpr tParameterInfo cStomp33Rows[] = {
    Knob0To10(TRexSkarvellRows::kGain, "Skarvel Gain", 8.5f),
    Knob0To10(TRexSkarvellRows::kTone, "Skarvel Tone", 7.3f),
    Knob0To10(TRexSkarvellRows::kMix, "Skarvel Mix", 8.8f),
    Knob0To10(TRexSkarvellRows::kLevel, "Skarvel Level", 4.9f),
    Switch(TRexSkarvellRows::kBypass, "Skarvel Bypass", 1.0f),
    ToggleWholeNumber(TRexSkarvellRows::kVoice, "Skarvel Voice", 0.0f),
    Knob0To10(TRexSkarvellRows::kBoost, "Skarvel Boost", 5.9f),
    ToggleWholeNumber(TRexSkarvellRows::kBoostActive, "Skarvel Boost Active", 0.0f),
};

// 34: Big Pig
constexpr tParameterInfo cStomp34Rows[] = {
    Knob0To10(BigMuffPiRows::kPigSustain, "Big Pig Sustain", 6.4f),
    Knob0To10(BigMuffPiRows::kPigTone, "Big Pig Tone", 4.5f),
    Knob0To10(BigMuffPiRows::kPigVolume, "Big Pig Volume", 4.2f),
    Switch(BigMuffPiRows::kPigBypass, "Big Pig Bypass", 1.0f),
};

// 35: Metal Distortion
constexpr tParameterInfo cStomp35Rows[] = {
    Knob0To10(BossHM2Rows::kDistortionDist, "Metal Distortion Dist", 5.6f),
    Knob0To10(BossHM2Rows::kDistortionColorL, "Metal Distortion Color L", 4.9f),
    Knob0To10(BossHM2Rows::kDistortionColorH, "Metal Distortion Color H", 6.6f),
    Knob0To10(BossHM2Rows::kDistortionLevel, "Metal Distortion Level", 4.7f),
    Switch(BossHM2Rows::kDistortionBypass, "Metal Distortion Bypass", 1.0f),
};

// 36: FuzzAge
constexpr tParameterInfo cStomp36Rows[] = {
    Knob0To10(FuzzFaceRows::kFuzz, "FuzzAge Fuzz", 6.7f),
    Knob0To10(FuzzFaceRows::kVolume, "FuzzAge Volume", 4.9f),
    Switch(FuzzFaceRows::kBypass, "FuzzAge Bypass", 1.0f),
};

// 37: OctaV
constexpr tParameterInfo cStomp37Rows[] = {
    Knob0To10(OctaviaRows::kDrive, "OctaV Drive", 8.5f),
    Knob0To10(OctaviaRows::kVolume, "OctaV Volume", 3.4f),
    Switch(OctaviaRows::kBypass, "OctaV Bypass", 1.0f),
};

// 38: UniV
constexpr tParameterInfo cStomp38Rows[] = {
    Knob0To10(UniVibeRows::kRate, "UniV Rate", 2.7f),
    Knob0To10(UniVibeRows::kIntensity, "UniV Intensity", 3.3f),
    Knob0To10(UniVibeRows::kVolume, "UniV Volume", 7.8f),
    ToggleWholeNumber(UniVibeRows::kMode, "UniV Mode", 0.0f),
    Switch(UniVibeRows::kBypass, "UniV Bypass", 1.0f),
};

// 39: Wah 46
constexpr tParameterInfo cStomp39Rows[] = {
    Knob0To10(VoxWahRows::kRow46Pedal, "Wah 46 Pedal", 3.0f),
    Knob0To10(VoxWahRows::kRow46Auto, "Wah 46 Auto", 5.0f),
    Switch(VoxWahRows::kRow46Tilt, "Wah 46 Tilt", 0.0f),
    Switch(VoxWahRows::kRow46Bypass, "Wah 46 Bypass", 1.0f),
    tParameterInfo{.row = VoxWahRows::kRow46Mode, .name = "Wah 46 Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 40: Wharmonator
constexpr tParameterInfo cStomp40Rows[] = {
    Knob0To10(VoiceWhammyRows::kPedal, "Wharmonator Pedal", 0.0f),
    tParameterInfo{.row = VoiceWhammyRows::kBend, .name = "Wharmonator Bend", .defaultValue = 0.0f, .displayMin = 0.0f, .displayMax = 4.0f, .displayFormat = nullptr, .displayCurve = 18, .altMin = 0.0f, .altMax = 4.0f, .dspMin = 0.0f, .dspMax = 4.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceWhammyRows::kHarm, .name = "Wharmonator Harm", .defaultValue = 5.0f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = nullptr, .displayCurve = 19, .altMin = 0.0f, .altMax = 10.0f, .dspMin = 0.0f, .dspMax = 10.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = VoiceWhammyRows::kMode, .name = "Wharmonator Mode", .defaultValue = 1.0f, .displayMin = 0.0f, .displayMax = 1.0f, .displayFormat = "%01.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(VoiceWhammyRows::kMode4, "Wharmonator Mode", 0.0f),
    Switch(VoiceWhammyRows::kTilt, "Wharmonator Tilt", 0.0f),
    Switch(VoiceWhammyRows::kBypass, "Wharmonator Bypass", 1.0f),
};

// 41: X-Flanger
constexpr tParameterInfo cStomp41Rows[] = {
    Knob0To10(MXR117FlangerRows::kManual, "X-Flanger Manual", 3.3f),
    Knob0To10(MXR117FlangerRows::kWidth, "X-Flanger Width", 6.0f),
    Knob0To10(MXR117FlangerRows::kSpeed, "X-Flanger Speed", 2.6f),
    Knob0To10(MXR117FlangerRows::kRegen, "X-Flanger Regen", 3.2f),
    Switch(MXR117FlangerRows::kBypass, "X-Flanger Bypass", 1.0f),
};

// 42: Echo Jaunt
constexpr tParameterInfo cStomp42Rows[] = {
    tParameterInfo{.row = BrekkaDelayRows::kJauntTime, .name = "Echo Jaunt Time", .defaultValue = 485.7f, .displayMin = 10.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 10.0f, .dspMax = 1000.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(BrekkaDelayRows::kJauntLevel, "Echo Jaunt Level", 2.3f),
    tParameterInfo{.row = BrekkaDelayRows::kJauntFeedback, .name = "Echo Jaunt Feedback", .defaultValue = 3.1f, .displayMin = 0.0f, .displayMax = 10.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 0.9f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(BrekkaDelayRows::kJauntTone, "Echo Jaunt Tone", 6.4f),
    Toggle(BrekkaDelayRows::kJauntBpmSync, "Echo Jaunt BpmSync", 0.0f),
    DivisionsKnob(BrekkaDelayRows::kJauntBpmDivisions, "Echo Jaunt BpmDivisions", 4.0f),
    Switch(BrekkaDelayRows::kJauntBypass, "Echo Jaunt Bypass", 1.0f),
};

// 43: Turnpike Drive
constexpr tParameterInfo cStomp43Rows[] = {
    Knob0To10(BrekkaDistortionRows::kDriveCrunch, "Turnpike Drive Crunch", 8.3f),
    Knob0To10(BrekkaDistortionRows::kDriveLevel, "Turnpike Drive Level", 7.8f),
    Knob0To10(BrekkaDistortionRows::kDriveTone, "Turnpike Drive Tone", 9.6f),
    Switch(BrekkaDistortionRows::kDriveBypass, "Turnpike Drive Bypass", 1.0f),
};

// 44: The Rattler
constexpr tParameterInfo cStomp44Rows[] = {
    tParameterInfo{.row = BrekkaTremoloRows::kRattlerRate, .name = "The Rattler Rate", .defaultValue = 566.4f, .displayMin = 1.0f, .displayMax = 1000.0f, .displayFormat = "%1.0f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Knob0To10(BrekkaTremoloRows::kRattlerDepth, "The Rattler Depth", 8.4f),
    Knob0To10(BrekkaTremoloRows::kRattlerShape, "The Rattler Shape", 1.5f),
    Toggle(BrekkaTremoloRows::kRattlerBpmSync, "The Rattler BpmSync", 0.0f),
    DivisionsKnob(BrekkaTremoloRows::kRattlerBpmDivisions, "The Rattler BpmDivisions", 4.0f),
    Switch(BrekkaTremoloRows::kRattlerBypass, "The Rattler Bypass", 1.0f),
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

// The bounds test in StompParameterRows compares against cStompModelCount and not against the
// array, so this equality is what keeps an accepted index inside cStompTables. There are 45
// entries, 0 to 44, so the count has to be 45, and raising it without adding a table stops the
// build. Only the number is compared: two entries exchanged in cStompTables still pass, so each
// table's position has to be kept equal to its model index by hand.
static_assert(std::size(cStompTables) == cStompModelCount);
// The row tables are constexpr, so each of these checks runs while compiling and costs nothing at
// run time. The order matters because a row constant serves as a position in the table. Defaults
// are written in display units: Delay Feedback starts at 5.0 on a 0 to 10 scale, a value that
// would lie outside its dsp range of 0 to 0.9. That range also keeps the feedback below 1 with the
// knob at its top.
static_assert(InRowOrder(cStomp0Rows), "stomp 0: one entry a row, in row order");
// Each helper takes the row constant as its first argument, as a spelled-out entry does in its
// .row field. The constant identifies the entry, and its place between the braces has to agree
// with it.
static_assert(InRowOrder(cStomp1Rows), "stomp 1: one entry a row, in row order");
// Row numbers hold for one model only. Level is the first row here but the third in Overdrive, so
// a constant from one model's enum picks the wrong entry in another model's table.
static_assert(InRowOrder(cStomp2Rows), "stomp 2: one entry a row, in row order");
// The order of Tone, Gain and Level is that of the enum and nothing else depends on it being the
// same as in Distortion. To change it, move the enum member and the table line together.
static_assert(InRowOrder(cStomp3Rows), "stomp 3: one entry a row, in row order");
// WahRows numbers these 0 to 4: pedal, auto, tilt, bypass, mode. Mode follows bypass, so the
// bypass switch is at 3 and is not the last row. Code that takes the last entry of a table for its
// bypass would pick Wah Mode here.
static_assert(InRowOrder(cStomp4Rows), "stomp 4: one entry a row, in row order");
// CutOff is shown as 100 to 3500 but reaches the dsp side as 0 to 1, each with its own curve
// number, so the two ranges must not be exchanged. Its displayFormat is null, so code that prints
// a value has to test for that before using the format in a printf-style call.
static_assert(InRowOrder(cStomp5Rows), "stomp 5: one entry a row, in row order");
// Chorus and Flanger open with the same three rows, Level, Depth and Rate, and part after that.
// Bypass is the fourth entry here and the sixth in Flanger, where Feedback and BpmDivisions come
// first.
static_assert(InRowOrder(cStomp6Rows), "stomp 6: one entry a row, in row order");
// Feedback is shown as 0 to 10 and its dsp range is -1 to 1, so the low end of the knob stands for
// full negative feedback and not for none. The default of 7.5 is a knob position; read as a dsp
// value it would be out of range.
static_assert(InRowOrder(cStomp7Rows), "stomp 7: one entry a row, in row order");
// Phazer and Flanger build their tempo rows with DivisionsReversedKnob and ToggleWholeNumber,
// while Delay, TapeEcho, /Delay and Echo Jaunt use DivisionsKnob and Toggle. A row copied between
// the two groups needs its kind looked at as well as its row constant.
static_assert(InRowOrder(cStomp8Rows), "stomp 8: one entry a row, in row order");
// Direct and Octave both start at 10, the top of their scale, so the two lines differ in nothing
// but row constant and name. An accidental exchange would be hard to see by eye, and this check is
// what reports it.
static_assert(InRowOrder(cStomp9Rows), "stomp 9: one entry a row, in row order");
// A table may be as short as its model needs. Here one knob is followed by the switch, so bypass
// is the second entry, and no fixed bypass position fits all the models.
static_assert(InRowOrder(cStomp10Rows), "stomp 10: one entry a row, in row order");
// The Empty model still has one row, its bypass. No table is without entries, so an empty span
// from StompParameterRows means a refused index and is never the answer for a real model, this one
// included.
static_assert(InRowOrder(cStomp11Rows), "stomp 11: one entry a row, in row order");
// The enum comes from DynaCompRows while the texts begin with "Compressor". The two spellings are
// independent, and neither one selects the model: that is done by the position in cStompTables, 12
// here, with DravelCompressor being a separate model at 21.
static_assert(InRowOrder(cStomp12Rows), "stomp 12: one entry a row, in row order");
// Limiter Out has the same range, -15 to 0, on the display and the dsp side, and 0 is its upper
// end. A default has to lie between the display limits, as -1 does here; a positive value would
// not.
static_assert(InRowOrder(cStomp13Rows), "stomp 13: one entry a row, in row order");
// The knobs of this model start at 1 and not at 0, so zero is not a valid setting for them. Swell
// also changes scale: 1 to 10 on the display becomes 0.6 to 14 on the dsp side.
static_assert(InRowOrder(cStomp14Rows), "stomp 14: one entry a row, in row order");
// Freq and Q use equal ranges and equal curve numbers on both sides: 20 to 20000 with curve 6, and
// 0.1 to 8 with curve 7. That keeps the number shown and the number processed the same at every
// knob position, so a change to a display limit or curve needs the same change in its dsp field.
static_assert(InRowOrder(cStomp15Rows), "stomp 15: one entry a row, in row order");
// The band constants drop the decimal point of the frequency. kRow16kHz is the 1.6 kHz band,
// kRow32kHz is 3.2 kHz and kRow64kHz is 6.4 kHz, as the texts beside them show. The six bands run
// from low to high, followed by the overall gain and the bypass.
static_assert(InRowOrder(cStomp16Rows), "stomp 16: one entry a row, in row order");
// ToneBoost and Bypass are neighbours, both built by Switch and both starting at 1.0. With the two
// exchanged the table would still look plausible, but one control would act on the other's row.
static_assert(InRowOrder(cStomp17Rows), "stomp 17: one entry a row, in row order");
// Row constant, text and default share one line, so moving a line moves all three together. What
// can go wrong is moving the line without moving the enum member, and the build then stops here.
static_assert(InRowOrder(cStomp18Rows), "stomp 18: one entry a row, in row order");
static_assert(InRowOrder(cStomp19Rows), "stomp 19: one entry a row, in row order");
// This phaser has no division or sync row, unlike Phazer at index 8. Code that handles tempo sync
// cannot assume those rows for every modulation effect.
static_assert(InRowOrder(cStomp20Rows), "stomp 20: one entry a row, in row order");
// CompType runs from 0 to 3 on both sides, so isTwoState has to be false: an on/off control could
// not reach the values in between. The format prints one decimal, so the default of 1 appears as
// "1.0".
static_assert(InRowOrder(cStomp21Rows), "stomp 21: one entry a row, in row order");
// VoiceDoubleRows numbers these six rows from kVolume at 0 to kBypass at 5. Pan and Mix are shown
// as -100 to 100 and 0 to 100 but both have a dsp range of 0 to 1. The doubled percent sign in the
// Mix format is printf's way of printing one, so the default reads "42.0%".
static_assert(InRowOrder(cStomp22Rows), "stomp 22: one entry a row, in row order");
// Type is shown as 1 or 2 while its dsp range is 0 to 1, so the two numbers are one apart. The
// default of 2 is the upper end of the display range and therefore stands for dsp value 1.
static_assert(InRowOrder(cStomp23Rows), "stomp 23: one entry a row, in row order");
// This is the longest table, with 17 entries. Volume, pan, enable and interval are grouped by
// property and not by voice, each group in the order voice 1, 2, 3, so the pan of voice 3 is two
// rows after the pan of voice 1. Another voice would have to be added to each of the four groups,
// which shifts the rows that come after them.
static_assert(InRowOrder(cStomp24Rows), "stomp 24: one entry a row, in row order");
// Mode and Scale count from 1 on the display and from 0 on the dsp side: Mode 1 to 3 becomes 0 to
// 2, and Scale 1 to 8 becomes 0 to 7. Choir Scale uses 0 to 8 on both sides, so a scale number
// cannot be passed from one model to the other unchanged.
static_assert(InRowOrder(cStomp25Rows), "stomp 25: one entry a row, in row order");
// X runs from 0 to 1 and rests at 0.5, while Y runs from -12 to 12 and rests at 0. Both defaults
// are the middle of their range, so resetting the two to zero would centre Y but push X to its
// lower end. X starts enabled and Y does not.
static_assert(InRowOrder(cStomp26Rows), "stomp 26: one entry a row, in row order");
// Gate Mode starts at 0.5, halfway between its limits, and so is not marked isTwoState although it
// spans only 0 to 1. Treated as an on/off switch, it would lose that middle value. Led has the
// same range but is marked as two-state.
static_assert(InRowOrder(cStomp27Rows), "stomp 27: one entry a row, in row order");
// This model has two bypass rows, kBypass and kDistBypass, so a search for "Bypass" in the texts
// finds more than one entry. Mode comes after both. The pedal's dsp range starts at 1 while its
// display starts at 0, so a pedal shown at 0 still gives the dsp side a value of 1.
static_assert(InRowOrder(cStomp28Rows), "stomp 28: one entry a row, in row order");
// The bypass constant here is kBlueBypass, and other enums use names such as kPigBypass or
// kRow46Bypass. Generic code, a template over the row namespaces for example, cannot count on a
// member called kBypass.
static_assert(InRowOrder(cStomp29Rows), "stomp 29: one entry a row, in row order");
// Boost Level goes from 0 to 20 on both sides and starts at 16. The entry is spelled out for that
// reason: on a knob that ends at 10, its default would be out of range.
static_assert(InRowOrder(cStomp30Rows), "stomp 30: one entry a row, in row order");
// X-Chorus has Width, Bass and Treble rows and no Level, so its layout does not match Chorus at
// index 6. Settings cannot be carried between the two by row position.
static_assert(InRowOrder(cStomp31Rows), "stomp 31: one entry a row, in row order");
// The slash is part of the texts, so a lookup by name has to include it: "/Delay Time" and "Delay
// Time" are rows of different models. The time range ends at 800 here and at 1000 in Delay, so 900
// is valid there and too large here.
static_assert(InRowOrder(cStomp32Rows), "stomp 32: one entry a row, in row order");
// Voice, Boost and Boost Active come after the bypass, which stays the fifth entry. A row appended
// at the end leaves the earlier numbers as they are, while one inserted in the middle moves every
// later row, and with it any stored or hard-coded row number.
static_assert(InRowOrder(cStomp33Rows), "stomp 33: one entry a row, in row order");
// Each check looks at a table by its own name and not through its slot in cStompTables. Big Pig
// and Turnpike Drive, both three knobs and a switch, could change places in that list and every
// assertion would still hold.
static_assert(InRowOrder(cStomp34Rows), "stomp 34: one entry a row, in row order");
// Color L comes before Color H, and both are the same kind of knob. If the two were exchanged,
// each would show the other's text and start from the other's default, 4.9 against 6.6.
static_assert(InRowOrder(cStomp35Rows), "stomp 35: one entry a row, in row order");
// Fuzz, FuzzAge and OctaV share one shape, two knobs and a switch, but their first row is named
// Drive, Fuzz and Drive in turn. Equal shape does not make the tables interchangeable, since texts
// and defaults differ.
static_assert(InRowOrder(cStomp36Rows), "stomp 36: one entry a row, in row order");
// OctaV at 37, Octaver at 9 and Octo Blue at 29 are three separate models with similar names. The
// stomp number in the message is the surest way to find the table that failed.
static_assert(InRowOrder(cStomp37Rows), "stomp 37: one entry a row, in row order");
// Mode sits before the bypass here, whereas in Wah and Wah 46 it follows it. Neither row has a
// fixed place across models, so both have to be reached through the model's own constants.
static_assert(InRowOrder(cStomp38Rows), "stomp 38: one entry a row, in row order");
// VoxWahRows and WahRows list the same controls in the same order, so their constants have equal
// values, 0 to 4. They are unscoped enums that convert to int, so a WahRows constant used in this
// table by mistake would compile and pass this check. The namespace in front of each constant has
// to be checked by eye.
static_assert(InRowOrder(cStomp39Rows), "stomp 39: one entry a row, in row order");
// VoiceWhammyRows gives kMode the value 3 and kMode4 the value 4, two separate rows next to each
// other. Bend and Harm are the spelled-out entries whose altMax is not 1: it is 4 and 10, the same
// as their display and dsp upper limits. Both also have a null displayFormat, so their text cannot
// come from a format string.
static_assert(InRowOrder(cStomp40Rows), "stomp 40: one entry a row, in row order");
// Unlike Flanger at index 7, this model has no tempo rows, and its bypass is the last entry. In
// Flanger a sync row still follows the bypass.
static_assert(InRowOrder(cStomp41Rows), "stomp 41: one entry a row, in row order");
// Time comes before Level and BpmSync before BpmDivisions, the reverse of Delay in both cases, so
// the two echoes cannot share row numbers. The default time is 485.7, which the "%1.0f" format
// shows as 486. Reading a setting back from its text would therefore lose the fraction.
static_assert(InRowOrder(cStomp42Rows), "stomp 42: one entry a row, in row order");
// All four lines use helpers, so the limits come from the row kind and only the row, text and
// default are given here. A knob that needs limits of its own has to be written out as a full
// tParameterInfo, as Echo Jaunt Time is.
static_assert(InRowOrder(cStomp43Rows), "stomp 43: one entry a row, in row order");
// Rate is shown as 1 to 1000 but has a dsp range of 0 to 1, unlike the delay times, which keep one
// range on both sides. This is the last model. Another one needs a table, an entry at the end of
// cStompTables, a count of 46 and a line like this one. The size check catches a missing entry,
// but nothing reports a missing order check, so a misplaced row in that table would go unnoticed.
static_assert(InRowOrder(cStomp44Rows), "stomp 44: one entry a row, in row order");
} // namespace

// Gives a read-only view of one model's rows, which can then be indexed with that model's row
// constants: StompParameterRows(4)[WahRows::kMode] is the "Wah Mode" entry. The view points into
// constant tables that last as long as the program, so it may be kept and needs no release. An
// index outside the models gives an empty span. Since the span's [] does not check its argument, a
// caller with an unverified index has to test for empty first.
std::span<const tParameterInfo> StompParameterRows(int modelIndex)
{
    // The index is signed, so negative values need their own test; a bare upper limit would let -1
    // through to read before the array. With 45 models, 44 is the last index accepted and 45 is
    // refused. cStompTables is a plain array and would not catch either case.
    if (modelIndex < 0 || modelIndex >= cStompModelCount)
        return {};
    // Only the span is copied, a pointer and a length, not the rows. The length was taken from
    // each array when cStompTables was built, so the caller gets the exact row count: 6 for model
    // 0, 1 for model 11 and 17 for model 24.
    return cStompTables[modelIndex];
}
