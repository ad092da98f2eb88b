// The parameter rows of every amp model, one constant table per model, indexed by model index.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Catalogue/ParameterRowKinds.h"
#include "Application/Sources/Catalogue/Rows/AmpegB15WRows.h"
#include "Application/Sources/Catalogue/Rows/AmpegSVTClassicRows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaCragvel50Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaGaleborn200Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaKV50Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaMH200Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaMH30Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaWeeDreadRows.h"
#include "Application/Sources/Catalogue/Rows/Dravel65MorvaleReverbRows.h"
#include "Application/Sources/Catalogue/Rows/DravelLowmark59Rows.h"
#include "Application/Sources/Catalogue/Rows/DravelOstrelReverbRows.h"
#include "Application/Sources/Catalogue/Rows/DravelPavrineRows.h"
#include "Application/Sources/Catalogue/Rows/DravelVantorelRows.h"
#include "Application/Sources/Catalogue/Rows/DravelWrenLarkRows.h"
#include "Application/Sources/Catalogue/Rows/EnglDunmarrRows.h"
#include "Application/Sources/Catalogue/Rows/EnglPowerballRows.h"
#include "Application/Sources/Catalogue/Rows/MarshallAFD100Rows.h"
#include "Application/Sources/Catalogue/Rows/MarshallJCM2555Rows.h"
#include "Application/Sources/Catalogue/Rows/MarshallJCM800Rows.h"
#include "Application/Sources/Catalogue/Rows/MarshallJTM45MkIINonFlexiRows.h"
#include "Application/Sources/Catalogue/Rows/MesaTripleRows.h"
#include "Application/Sources/Catalogue/Rows/OstrelReverbRows.h"
#include "Application/Sources/Catalogue/Rows/PeaveyRKT5150Rows.h"
#include "Application/Sources/Catalogue/Rows/RandallWarheadRows.h"
#include "Application/Sources/Catalogue/Rows/SoldanoSLO100Rows.h"
#include "Application/Sources/Catalogue/Rows/VoxAC30Rows.h"

#include <iterator>

namespace {
using namespace ParameterRowKinds;

// One catalogue row a line, however long it is.
// clang-format off

// 0: CleanAmp
constexpr tParameterInfo cAmp0Rows[] = {
    Knob0To10(OstrelReverbRows::kVolume, "CleanAmp Volume", 7.1f),
    Knob0To10(OstrelReverbRows::kBass, "CleanAmp Bass", 7.0f),
    Knob0To10(OstrelReverbRows::kMid, "CleanAmp Mid", 5.0f),
    Knob0To10(OstrelReverbRows::kTreble, "CleanAmp Treble", 5.0f),
    Knob0To10(OstrelReverbRows::kPresence, "CleanAmp Presence", 4.0f),
    Knob0To10(OstrelReverbRows::kReverb, "CleanAmp Reverb", 7.0f),
    Knob0To10(OstrelReverbRows::kTremoloRate, "CleanAmp TremoloRate", 4.0f),
    Knob0To10(OstrelReverbRows::kTremoloDepth, "CleanAmp TremoloDepth", 0.0f),
    HiddenKnob(OstrelReverbRows::kKnob8, "CleanAmp knob8"),
    HiddenKnob(OstrelReverbRows::kKnob9, "CleanAmp knob9"),
    Switch(OstrelReverbRows::kBypass, "CleanAmp Bypass", 0.0f),
    Cabinet(OstrelReverbRows::kCabModel, 0.0f),
    Microphone(OstrelReverbRows::kMicModel, 0.0f),
};

// 1: CrunchAmp
constexpr tParameterInfo cAmp1Rows[] = {
    Knob0To10(VoxAC30Rows::kVolume, "CrunchAmp Volume", 5.2f),
    Knob0To10(VoxAC30Rows::kBass, "CrunchAmp Bass", 5.0f),
    Knob0To10(VoxAC30Rows::kTreble, "CrunchAmp Treble", 5.0f),
    Knob0To10(VoxAC30Rows::kTone, "CrunchAmp Tone", 10.0f),
    Knob0To10(VoxAC30Rows::kReverb, "CrunchAmp Reverb", 3.0f),
    HiddenKnob(VoxAC30Rows::kKnob5, "CrunchAmp knob5"),
    HiddenKnob(VoxAC30Rows::kKnob6, "CrunchAmp knob6"),
    HiddenKnob(VoxAC30Rows::kKnob7, "CrunchAmp knob7"),
    HiddenKnob(VoxAC30Rows::kKnob8, "CrunchAmp knob8"),
    HiddenKnob(VoxAC30Rows::kKnob9, "CrunchAmp knob9"),
    Switch(VoxAC30Rows::kBypass, "CrunchAmp Bypass", 0.0f),
    Cabinet(VoxAC30Rows::kCabModel, 1.0f),
    Microphone(VoxAC30Rows::kMicModel, 0.0f),
};

// 2: LeadAmp
constexpr tParameterInfo cAmp2Rows[] = {
    Knob0To10(MarshallJCM800Rows::kGain, "LeadAmp Gain", 8.5f),
    Knob0To10(MarshallJCM800Rows::kBass, "LeadAmp Bass", 5.0f),
    Knob0To10(MarshallJCM800Rows::kMid, "LeadAmp Mid", 5.0f),
    Knob0To10(MarshallJCM800Rows::kTreble, "LeadAmp Treble", 6.0f),
    Knob0To10(MarshallJCM800Rows::kPresence, "LeadAmp Presence", 5.0f),
    Knob0To10(MarshallJCM800Rows::kReverb, "LeadAmp Reverb", 6.0f),
    Knob0To10(MarshallJCM800Rows::kVolume, "LeadAmp Volume", 7.0f),
    HiddenKnob(MarshallJCM800Rows::kKnob7, "LeadAmp knob7"),
    HiddenKnob(MarshallJCM800Rows::kKnob8, "LeadAmp knob8"),
    HiddenKnob(MarshallJCM800Rows::kKnob9, "LeadAmp knob9"),
    Switch(MarshallJCM800Rows::kBypass, "LeadAmp Bypass", 0.0f),
    Cabinet(MarshallJCM800Rows::kCabModel, 2.0f),
    Microphone(MarshallJCM800Rows::kMicModel, 0.0f),
};

// 3: MetalAmp
constexpr tParameterInfo cAmp3Rows[] = {
    Knob0To10(MesaTripleRows::kGain, "MetalAmp Gain", 8.0f),
    Knob0To10(MesaTripleRows::kBass, "MetalAmp Bass", 7.0f),
    Knob0To10(MesaTripleRows::kMid, "MetalAmp Mid", 4.0f),
    Knob0To10(MesaTripleRows::kTreble, "MetalAmp Treble", 5.0f),
    Knob0To10(MesaTripleRows::kPresence, "MetalAmp Presence", 1.0f),
    Knob0To10(MesaTripleRows::kReverb, "MetalAmp Reverb", 0.0f),
    Knob0To10(MesaTripleRows::kVolume, "MetalAmp Volume", 10.0f),
    HiddenKnob(MesaTripleRows::kKnob7, "MetalAmp knob7"),
    HiddenKnob(MesaTripleRows::kKnob8, "MetalAmp knob8"),
    HiddenKnob(MesaTripleRows::kKnob9, "MetalAmp knob9"),
    Switch(MesaTripleRows::kBypass, "MetalAmp Bypass", 0.0f),
    Cabinet(MesaTripleRows::kCabModel, 3.0f),
    Microphone(MesaTripleRows::kMicModel, 1.0f),
};

// 4: BassAmp
constexpr tParameterInfo cAmp4Rows[] = {
    Knob1To10(AmpegSVTClassicRows::kGain, "BassAmp Gain", 7.0f),
    Knob1To10(AmpegSVTClassicRows::kBass, "BassAmp Bass", 5.0f),
    Knob1To10(AmpegSVTClassicRows::kMid, "BassAmp Mid", 5.0f),
    Knob1To10(AmpegSVTClassicRows::kFrequency, "BassAmp Frequency", 5.0f),
    Knob1To10(AmpegSVTClassicRows::kTreble, "BassAmp Treble", 5.0f),
    Knob1To10(AmpegSVTClassicRows::kVolume, "BassAmp Volume", 10.0f),
    Knob0To10(AmpegSVTClassicRows::kKnob6, "BassAmp knob6", 1.0f),
    Knob0To10(AmpegSVTClassicRows::kKnob7, "BassAmp knob7", 1.0f),
    HiddenKnob(AmpegSVTClassicRows::kKnob8, "BassAmp knob8"),
    HiddenKnob(AmpegSVTClassicRows::kKnob9, "BassAmp knob9"),
    Switch(AmpegSVTClassicRows::kBypass, "BassAmp Bypass", 0.0f),
    Cabinet(AmpegSVTClassicRows::kCabModel, 4.0f),
    Microphone(AmpegSVTClassicRows::kMicModel, 1.0f),
};

// 5: '65Ostrel
constexpr tParameterInfo cAmp5Rows[] = {
    Knob1To10(DravelOstrelReverbRows::kVolume, "'65Ostrel Volume", 5.9f),
    Knob1To10(DravelOstrelReverbRows::kTreble, "'65Ostrel Treble", 5.0f),
    Knob1To10(DravelOstrelReverbRows::kMid, "'65Ostrel Mid", 6.9f),
    Knob1To10(DravelOstrelReverbRows::kBass, "'65Ostrel Bass", 5.9f),
    Knob1To10(DravelOstrelReverbRows::kReverb, "'65Ostrel Reverb", 3.1f),
    Knob1To10(DravelOstrelReverbRows::kSpeed, "'65Ostrel Speed", 4.0f),
    Knob1To10(DravelOstrelReverbRows::kIntensity, "'65Ostrel Intensity", 1.0f),
    SwitchWithoutText(DravelOstrelReverbRows::kBright, "'65Ostrel Bright", 1.0f),
    HiddenKnob(DravelOstrelReverbRows::kKnob8, "'65Ostrel knob8"),
    HiddenKnob(DravelOstrelReverbRows::kKnob9, "'65Ostrel knob9"),
    Switch(DravelOstrelReverbRows::kBypass, "'65Ostrel Bypass", 0.0f),
    Cabinet(DravelOstrelReverbRows::kCabModel, 5.0f),
    Microphone(DravelOstrelReverbRows::kMicModel, 1.0f),
};

// 6: Vantorel
constexpr tParameterInfo cAmp6Rows[] = {
    Knob0To10(DravelVantorelRows::kGain1, "Vantorel Gain1", 5.4f),
    Knob0To10(DravelVantorelRows::kGain2, "Vantorel Gain2", 8.0f),
    Knob0To10(DravelVantorelRows::kTreble, "Vantorel Treble", 5.0f),
    Knob0To10(DravelVantorelRows::kBass, "Vantorel Bass", 6.2f),
    Knob0To10(DravelVantorelRows::kMiddle, "Vantorel Middle", 4.6f),
    Knob0To10(DravelVantorelRows::kVolume, "Vantorel Volume", 5.9f),
    Knob0To10(DravelVantorelRows::kReverb, "Vantorel Reverb", 0.7f),
    HiddenKnob(DravelVantorelRows::kKnob7, "Vantorel knob7"),
    HiddenKnob(DravelVantorelRows::kKnob8, "Vantorel knob8"),
    HiddenKnob(DravelVantorelRows::kKnob9, "Vantorel knob9"),
    Switch(DravelVantorelRows::kBypass, "Vantorel Bypass", 0.0f),
    Cabinet(DravelVantorelRows::kCabModel, 6.0f),
    Microphone(DravelVantorelRows::kMicModel, 0.0f),
};

// 7: WrenLark
constexpr tParameterInfo cAmp7Rows[] = {
    Knob1To12(DravelWrenLarkRows::kTone, "WrenLark Tone", 5.2f),
    Knob1To12(DravelWrenLarkRows::kVolume, "WrenLark Volume", 6.4f),
    Knob0To10(DravelWrenLarkRows::kKnob2, "WrenLark knob2", 5.0f),
    Knob0To10(DravelWrenLarkRows::kKnob3, "WrenLark knob3", 5.0f),
    Knob0To10(DravelWrenLarkRows::kKnob4, "WrenLark knob4", 5.0f),
    Knob0To10(DravelWrenLarkRows::kKnob5, "WrenLark knob5", 5.0f),
    Knob0To10(DravelWrenLarkRows::kKnob6, "WrenLark knob6", 3.0f),
    HiddenKnob(DravelWrenLarkRows::kKnob7, "WrenLark knob7"),
    HiddenKnob(DravelWrenLarkRows::kKnob8, "WrenLark knob8"),
    HiddenKnob(DravelWrenLarkRows::kKnob9, "WrenLark knob9"),
    Switch(DravelWrenLarkRows::kBypass, "WrenLark Bypass", 0.0f),
    Cabinet(DravelWrenLarkRows::kCabModel, 7.0f),
    Microphone(DravelWrenLarkRows::kMicModel, 1.0f),
};

// 8: '59Lowmark
constexpr tParameterInfo cAmp8Rows[] = {
    Knob1To12(DravelLowmark59Rows::kPresence, "'59Lowmark Presence", 3.1f),
    Knob1To12(DravelLowmark59Rows::kMiddle, "'59Lowmark Middle", 5.0f),
    Knob1To12(DravelLowmark59Rows::kBass, "'59Lowmark Bass", 6.9f),
    Knob1To12(DravelLowmark59Rows::kTreble, "'59Lowmark Treble", 3.7f),
    Knob1To12(DravelLowmark59Rows::kVolume, "'59Lowmark Volume", 6.5f),
    HiddenKnob(DravelLowmark59Rows::kKnob5, "'59Lowmark knob5"),
    HiddenKnob(DravelLowmark59Rows::kKnob6, "'59Lowmark knob6"),
    HiddenKnob(DravelLowmark59Rows::kKnob7, "'59Lowmark knob7"),
    HiddenKnob(DravelLowmark59Rows::kKnob8, "'59Lowmark knob8"),
    HiddenKnob(DravelLowmark59Rows::kKnob9, "'59Lowmark knob9"),
    Switch(DravelLowmark59Rows::kBypass, "'59Lowmark bypass", 0.0f),
    Cabinet(DravelLowmark59Rows::kCabModel, 8.0f),
    Microphone(DravelLowmark59Rows::kMicModel, 1.0f),
};

// 9: MorvaleReverb
constexpr tParameterInfo cAmp9Rows[] = {
    Knob1To10(Dravel65MorvaleReverbRows::kVolume, "MorvaleReverb Volume", 5.3f),
    Knob1To10(Dravel65MorvaleReverbRows::kTreble, "MorvaleReverb Treble", 5.5f),
    Knob1To10(Dravel65MorvaleReverbRows::kBass, "MorvaleReverb Bass", 7.0f),
    Knob1To10(Dravel65MorvaleReverbRows::kReverb, "MorvaleReverb Reverb", 4.0f),
    Knob1To10(Dravel65MorvaleReverbRows::kSpeed, "MorvaleReverb Speed", 1.8f),
    Knob1To10(Dravel65MorvaleReverbRows::kIntensity, "MorvaleReverb Intensity", 1.0f),
    HiddenKnob(Dravel65MorvaleReverbRows::kKnob6, "MorvaleReverb knob6"),
    HiddenKnob(Dravel65MorvaleReverbRows::kKnob7, "MorvaleReverb knob7"),
    HiddenKnob(Dravel65MorvaleReverbRows::kKnob8, "MorvaleReverb knob8"),
    HiddenKnob(Dravel65MorvaleReverbRows::kKnob9, "MorvaleReverb knob9"),
    Switch(Dravel65MorvaleReverbRows::kBypass, "MorvaleReverb Bypass", 0.0f),
    Cabinet(Dravel65MorvaleReverbRows::kCabModel, 9.0f),
    Microphone(Dravel65MorvaleReverbRows::kMicModel, 1.0f),
};

// 10: AFD 100
constexpr tParameterInfo cAmp10Rows[] = {
    Knob0To10(MarshallAFD100Rows::kRow100Gain, "AFD 100 Gain", 8.4f),
    Knob0To10(MarshallAFD100Rows::kRow100Bass, "AFD 100 Bass", 5.1f),
    Knob0To10(MarshallAFD100Rows::kRow100Middle, "AFD 100 Middle", 3.9f),
    Knob0To10(MarshallAFD100Rows::kRow100Treble, "AFD 100 Treble", 4.9f),
    Knob0To10(MarshallAFD100Rows::kRow100Presence, "AFD 100 Presence", 6.6f),
    Knob0To10(MarshallAFD100Rows::kRow100Master, "AFD 100 Master", 8.3f),
    Switch(MarshallAFD100Rows::kRow100AFD, "AFD 100 AFD", 1.0f),
    HiddenKnob(MarshallAFD100Rows::kRow100Knob7, "AFD 100 knob7"),
    HiddenKnob(MarshallAFD100Rows::kRow100Knob8, "AFD 100 knob8"),
    HiddenKnob(MarshallAFD100Rows::kRow100Knob9, "AFD 100 knob9"),
    Switch(MarshallAFD100Rows::kRow100Bypass, "AFD 100 Bypass", 0.0f),
    Cabinet(MarshallAFD100Rows::kCabModel, 10.0f),
    Microphone(MarshallAFD100Rows::kMicModel, 0.0f),
};

// 11: JCM Corvane
constexpr tParameterInfo cAmp11Rows[] = {
    Knob0To10(MarshallJCM2555Rows::kCorvaneGain, "JCM Corvane Gain", 10.0f),
    Knob0To10(MarshallJCM2555Rows::kCorvaneBass, "JCM Corvane Bass", 5.9f),
    Knob0To10(MarshallJCM2555Rows::kCorvaneMiddle, "JCM Corvane Middle", 6.9f),
    Knob0To10(MarshallJCM2555Rows::kCorvaneTreble, "JCM Corvane Treble", 4.4f),
    Knob0To10(MarshallJCM2555Rows::kCorvanePresence, "JCM Corvane Presence", 2.3f),
    Knob0To10(MarshallJCM2555Rows::kCorvaneLeadMaster, "JCM Corvane Lead Master", 10.0f),
    Knob0To10(MarshallJCM2555Rows::kCorvaneMaster, "JCM Corvane Master", 8.8f),
    Switch(MarshallJCM2555Rows::kCorvaneChannel, "JCM Corvane Channel", 1.0f),
    HiddenKnob(MarshallJCM2555Rows::kCorvaneKnob8, "JCM Corvane knob8"),
    HiddenKnob(MarshallJCM2555Rows::kCorvaneKnob9, "JCM Corvane knob9"),
    Switch(MarshallJCM2555Rows::kCorvaneBypass, "JCM Corvane Bypass", 0.0f),
    Cabinet(MarshallJCM2555Rows::kCabModel, 10.0f),
    Microphone(MarshallJCM2555Rows::kMicModel, 0.0f),
};

// 12: SLO-100
constexpr tParameterInfo cAmp12Rows[] = {
    Knob0To11(SoldanoSLO100Rows::kNormalGain, "SLO-100 Normal Gain", 8.4f),
    Switch(SoldanoSLO100Rows::kCrunch, "SLO-100 Crunch", 0.0f),
    Switch(SoldanoSLO100Rows::kBright, "SLO-100 Bright", 1.0f),
    Switch(SoldanoSLO100Rows::kDriveSwitch, "SLO-100 Drive Switch", 1.0f),
    Knob0To11(SoldanoSLO100Rows::kOverdriveGain, "SLO-100 Overdrive Gain", 7.0f),
    Knob0To11(SoldanoSLO100Rows::kBass, "SLO-100 Bass", 8.9f),
    Knob0To11(SoldanoSLO100Rows::kMiddle, "SLO-100 Middle", 4.9f),
    Knob0To11(SoldanoSLO100Rows::kTreble, "SLO-100 Treble", 3.9f),
    Knob0To11(SoldanoSLO100Rows::kNormalMaster, "SLO-100 Normal Master", 11.0f),
    Knob0To11(SoldanoSLO100Rows::kOverdriveMaster, "SLO-100 Overdrive Master", 8.8f),
    Knob0To11(SoldanoSLO100Rows::kPresence, "SLO-100 Presence", 6.5f),
    Switch(SoldanoSLO100Rows::kBypass, "SLO-100 Bypass", 0.0f),
    Cabinet(SoldanoSLO100Rows::kCabModel, 3.0f),
    Microphone(SoldanoSLO100Rows::kMicModel, 0.0f),
};

// 13: B-15R
constexpr tParameterInfo cAmp13Rows[] = {
    Knob0To10(AmpegB15WRows::kGain, "B-15R Gain", 5.0f),
    Knob0To10(AmpegB15WRows::kBass, "B-15R Bass", 5.9f),
    Knob0To10(AmpegB15WRows::kMid, "B-15R Mid", 6.7f),
    Knob0To10(AmpegB15WRows::kTreble, "B-15R Treble", 6.9f),
    tParameterInfo{.row = AmpegB15WRows::kFrequency, .name = "B-15R Frequency", .defaultValue = 5.0f, .displayMin = 1.0f, .displayMax = 5.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 4.0f, .dspCurve = 1, .isTwoState = false},
    Switch(AmpegB15WRows::kUltraLo, "B-15R Ultra Lo", 1.0f),
    Switch(AmpegB15WRows::kUltraHi, "B-15R Ultra Hi", 0.0f),
    Switch(AmpegB15WRows::kAmpPower, "B-15R Amp Power", 1.0f),
    Knob0To10(AmpegB15WRows::kMaster, "B-15R Master", 9.2f),
    Switch(AmpegB15WRows::kBypass, "B-15R Bypass", 0.0f),
    Cabinet(AmpegB15WRows::kCabModel, 11.0f),
    Microphone(AmpegB15WRows::kMicModel, 0.0f),
};

// 14: TM Dual
constexpr tParameterInfo cAmp14Rows[] = {
    Knob1To10(DravelPavrineRows::kDualVolume, "TM Dual Volume", 7.1f),
    Knob1To10(DravelPavrineRows::kDualTreble, "TM Dual Treble", 8.2f),
    Knob1To10(DravelPavrineRows::kDualMid, "TM Dual Mid", 4.9f),
    Knob1To10(DravelPavrineRows::kDualBass, "TM Dual Bass", 6.7f),
    Knob1To10(DravelPavrineRows::kDualReverb, "TM Dual Reverb", 4.0f),
    Knob1To10(DravelPavrineRows::kDualSpeed, "TM Dual Speed", 1.0f),
    Knob1To10(DravelPavrineRows::kDualIntensity, "TM Dual Intensity", 1.0f),
    SwitchWithoutText(DravelPavrineRows::kDualBright, "TM Dual Bright", 0.0f),
    Switch(DravelPavrineRows::kDualBypass, "TM Dual Bypass", 0.0f),
    Cabinet(DravelPavrineRows::kCabModel, 12.0f),
    Microphone(DravelPavrineRows::kMicModel, 1.0f),
};

// 15: TM Gold
constexpr tParameterInfo cAmp15Rows[] = {
    Knob0To10(MarshallJTM45MkIINonFlexiRows::kGoldPresence, "TM Gold Presence", 6.7f),
    Knob0To10(MarshallJTM45MkIINonFlexiRows::kGoldBass, "TM Gold Bass", 7.0f),
    Knob0To10(MarshallJTM45MkIINonFlexiRows::kGoldMid, "TM Gold Mid", 6.7f),
    Knob0To10(MarshallJTM45MkIINonFlexiRows::kGoldTreble, "TM Gold Treble", 3.7f),
    Knob0To10(MarshallJTM45MkIINonFlexiRows::kGoldHighTreble, "TM Gold High Treble", 5.9f),
    Knob0To10(MarshallJTM45MkIINonFlexiRows::kGoldNormal, "TM Gold Normal", 7.7f),
    SwitchWithoutText(MarshallJTM45MkIINonFlexiRows::kGoldChannel, "TM Gold Channel", 0.0f),
    Switch(MarshallJTM45MkIINonFlexiRows::kGoldBypass, "TM Gold Bypass", 0.0f),
    Cabinet(MarshallJTM45MkIINonFlexiRows::kCabModel, 13.0f),
    Microphone(MarshallJTM45MkIINonFlexiRows::kMicModel, 1.0f),
};

// 16: Metal 150
constexpr tParameterInfo cAmp16Rows[] = {
    Knob0To10(PeaveyRKT5150Rows::kRow150Gain, "Metal 150 Gain", 8.0f),
    Knob0To10(PeaveyRKT5150Rows::kRow150Bass, "Metal 150 Bass", 6.1f),
    Knob0To10(PeaveyRKT5150Rows::kRow150Mid, "Metal 150 Mid", 4.4f),
    Knob0To10(PeaveyRKT5150Rows::kRow150Treble, "Metal 150 Treble", 3.0f),
    Knob0To10(PeaveyRKT5150Rows::kRow150Bottom, "Metal 150 Bottom", 6.2f),
    Knob0To10(PeaveyRKT5150Rows::kRow150Volume, "Metal 150 Volume", 10.0f),
    Switch(PeaveyRKT5150Rows::kRow150Bypass, "Metal 150 Bypass", 0.0f),
    Cabinet(PeaveyRKT5150Rows::kCabModel, 14.0f),
    Microphone(PeaveyRKT5150Rows::kMicModel, 0.0f),
};

// 17: Metal W
constexpr tParameterInfo cAmp17Rows[] = {
    Knob0To10(RandallWarheadRows::kWGain, "Metal W Gain", 10.0f),
    Knob0To10(RandallWarheadRows::kWBass, "Metal W Bass", 7.3f),
    Knob0To10(RandallWarheadRows::kWMidLevel, "Metal W Mid Level", 5.7f),
    Knob0To10(RandallWarheadRows::kWFrequency, "Metal W Frequency", 4.3f),
    Knob0To10(RandallWarheadRows::kWTreble, "Metal W Treble", 5.8f),
    Knob0To10(RandallWarheadRows::kWVolume, "Metal W Volume", 9.2f),
    tParameterInfo{.row = RandallWarheadRows::kWEQ65Hz, .name = "Metal W EQ 65Hz", .defaultValue = 5.0f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ125Hz, .name = "Metal W EQ 125Hz", .defaultValue = 4.4f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ250Hz, .name = "Metal W EQ 250Hz", .defaultValue = 1.5f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ500Hz, .name = "Metal W EQ 500Hz", .defaultValue = -5.2f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ1KHz, .name = "Metal W EQ 1KHz", .defaultValue = -0.9f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    Switch(RandallWarheadRows::kWBypass, "Metal W Bypass", 0.0f),
    Cabinet(RandallWarheadRows::kCabModel, 2.0f),
    Microphone(RandallWarheadRows::kMicModel, 0.0f),
    tParameterInfo{.row = RandallWarheadRows::kWEQ2KHz, .name = "Metal W EQ 2KHz", .defaultValue = -0.9f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ4KHz, .name = "Metal W EQ 4KHz", .defaultValue = 1.3f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ8KHz, .name = "Metal W EQ 8KHz", .defaultValue = -1.5f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
    tParameterInfo{.row = RandallWarheadRows::kWEQ16KHz, .name = "Metal W EQ 16KHz", .defaultValue = 1.5f, .displayMin = -15.0f, .displayMax = 15.0f, .displayFormat = "%02.1f", .displayCurve = 1, .altMin = 0.0f, .altMax = 1.0f, .dspMin = 0.0f, .dspMax = 1.0f, .dspCurve = 1, .isTwoState = false},
};

// 18: Brekka MH200
constexpr tParameterInfo cAmp18Rows[] = {
    Knob0To10(BrekkaMH200Rows::kMH200Gain, "Brekka MH200 Gain", 9.0f),
    Knob0To10(BrekkaMH200Rows::kMH200Volume, "Brekka MH200 Volume", 10.0f),
    Knob0To10(BrekkaMH200Rows::kMH200Treble, "Brekka MH200 Treble", 6.4f),
    Knob0To10(BrekkaMH200Rows::kMH200Bass, "Brekka MH200 Bass", 5.4f),
    Knob0To10(BrekkaMH200Rows::kMH200Middle, "Brekka MH200 Middle", 4.8f),
    Switch(BrekkaMH200Rows::kMH200Bypass, "Brekka MH200 Bypass", 0.0f),
    Cabinet(BrekkaMH200Rows::kCabModel, 19.0f),
    Microphone(BrekkaMH200Rows::kMicModel, 1.0f),
};

// 19: Brekka MH30
constexpr tParameterInfo cAmp19Rows[] = {
    Knob0To10(BrekkaMH30Rows::kMH30Gain, "Brekka MH30 Gain", 8.9f),
    Knob0To10(BrekkaMH30Rows::kMH30Bass, "Brekka MH30 Bass", 4.9f),
    Knob0To10(BrekkaMH30Rows::kMH30Middle, "Brekka MH30 Middle", 5.0f),
    Knob0To10(BrekkaMH30Rows::kMH30Treble, "Brekka MH30 Treble", 4.1f),
    Knob0To10(BrekkaMH30Rows::kMH30Volume, "Brekka MH30 Volume", 4.9f),
    Switch(BrekkaMH30Rows::kMH30Bypass, "Brekka MH30 Bypass", 0.0f),
    Cabinet(BrekkaMH30Rows::kCabModel, 18.0f),
    Microphone(BrekkaMH30Rows::kMicModel, 1.0f),
};

// 20: Brekka KV50
constexpr tParameterInfo cAmp20Rows[] = {
    Knob0To10(BrekkaKV50Rows::kKV50Volume, "Brekka KV50 Volume", 5.9f),
    Knob0To10(BrekkaKV50Rows::kKV50Drive, "Brekka KV50 Drive", 10.0f),
    Knob0To10(BrekkaKV50Rows::kKV50Bass, "Brekka KV50 Bass", 5.0f),
    Knob0To10(BrekkaKV50Rows::kKV50Middle, "Brekka KV50 Middle", 6.7f),
    Knob0To10(BrekkaKV50Rows::kKV50Treble, "Brekka KV50 Treble", 10.0f),
    Knob0To10(BrekkaKV50Rows::kKV50Gain, "Brekka KV50 Gain", 5.2f),
    Switch(BrekkaKV50Rows::kKV50Bypass, "Brekka KV50 Bypass", 0.0f),
    Cabinet(BrekkaKV50Rows::kCabModel, 15.0f),
    Microphone(BrekkaKV50Rows::kMicModel, 1.0f),
};

// 21: Brekka Cragmere
constexpr tParameterInfo cAmp21Rows[] = {
    Knob0To10(BrekkaCragvel50Rows::kCragmereGain, "Brekka Cragmere Gain", 8.2f),
    Knob0To10(BrekkaCragvel50Rows::kCragmereVolume, "Brekka Cragmere Volume", 2.3f),
    Knob0To10(BrekkaCragvel50Rows::kCragmereReverb, "Brekka Cragmere Reverb", 1.8f),
    Knob0To10(BrekkaCragvel50Rows::kCragmereBass, "Brekka Cragmere Bass", 7.9f),
    Knob0To10(BrekkaCragvel50Rows::kCragmereMiddle, "Brekka Cragmere Middle", 4.3f),
    Knob0To10(BrekkaCragvel50Rows::kCragmereTreble, "Brekka Cragmere Treble", 6.6f),
    Switch(BrekkaCragvel50Rows::kCragmereBypass, "Brekka Cragmere Bypass", 0.0f),
    Cabinet(BrekkaCragvel50Rows::kCabModel, 17.0f),
    Microphone(BrekkaCragvel50Rows::kMicModel, 1.0f),
};

// 22: Brekka Galeborn200
constexpr tParameterInfo cAmp22Rows[] = {
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Gain, "Brekka Galeborn200 Gain", 3.8f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Volume, "Brekka Galeborn200 Volume", 6.0f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Treble, "Brekka Galeborn200 Treble", 5.4f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Middle, "Brekka Galeborn200 Middle", 6.2f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Bass, "Brekka Galeborn200 Bass", 6.8f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Gain2, "Brekka Galeborn200 Gain 2", 4.9f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Volume2, "Brekka Galeborn200 Volume 2", 7.2f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Shape, "Brekka Galeborn200 Shape", 8.1f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Reverb, "Brekka Galeborn200 Reverb", 8.2f),
    Knob0To10(BrekkaGaleborn200Rows::kGaleborn200Atten, "Brekka Galeborn200 Atten", 4.2f),
    Switch(BrekkaGaleborn200Rows::kGaleborn200Channel, "Brekka Galeborn200 Channel", 0.0f),
    Switch(BrekkaGaleborn200Rows::kGaleborn200Bypass, "Brekka Galeborn200 Bypass", 0.0f),
    Cabinet(BrekkaGaleborn200Rows::kCabModel, 15.0f),
    Microphone(BrekkaGaleborn200Rows::kMicModel, 1.0f),
};

// 23: Brekka WeeDread
constexpr tParameterInfo cAmp23Rows[] = {
    Knob0To10(BrekkaWeeDreadRows::kWeeDreadVolume, "Brekka WeeDread Volume", 5.8f),
    Knob0To10(BrekkaWeeDreadRows::kWeeDreadTone, "Brekka WeeDread Tone", 6.9f),
    Knob0To10(BrekkaWeeDreadRows::kWeeDreadGain, "Brekka WeeDread Gain", 6.4f),
    Switch(BrekkaWeeDreadRows::kWeeDreadOutput, "Brekka WeeDread Output", 1.0f),
    Switch(BrekkaWeeDreadRows::kWeeDreadBypass, "Brekka WeeDread Bypass", 0.0f),
    Cabinet(BrekkaWeeDreadRows::kCabModel, 16.0f),
    Microphone(BrekkaWeeDreadRows::kMicModel, 0.0f),
};

// 24: Engl Powerball
constexpr tParameterInfo cAmp24Rows[] = {
    Knob0To10(EnglPowerballRows::kPowerballGainClean, "Engl Powerball Gain Clean", 5.5f),
    Knob0To10(EnglPowerballRows::kPowerballGainLead, "Engl Powerball Gain Lead", 8.3f),
    Knob0To10(EnglPowerballRows::kPowerballVolumeClean, "Engl Powerball Volume Clean", 10.0f),
    Knob0To10(EnglPowerballRows::kPowerballVolumeCrunch, "Engl Powerball Volume Crunch", 10.0f),
    Knob0To10(EnglPowerballRows::kPowerballVolumeLow, "Engl Powerball Volume Low", 7.3f),
    Knob0To10(EnglPowerballRows::kPowerballVolumeHigh, "Engl Powerball Volume High", 7.3f),
    Knob0To10(EnglPowerballRows::kPowerballBassClean, "Engl Powerball Bass Clean", 5.0f),
    Knob0To10(EnglPowerballRows::kPowerballBassLead, "Engl Powerball Bass Lead", 4.8f),
    Knob0To10(EnglPowerballRows::kPowerballMiddle, "Engl Powerball Middle", 4.0f),
    Knob0To10(EnglPowerballRows::kPowerballMiddleOpen, "Engl Powerball Middle Open", 2.6f),
    Knob0To10(EnglPowerballRows::kPowerballMiddleFocused, "Engl Powerball Middle Focused", 7.1f),
    Switch(EnglPowerballRows::kPowerballBypass, "Engl Powerball Bypass", 0.0f),
    Cabinet(EnglPowerballRows::kCabModel, 20.0f),
    Microphone(EnglPowerballRows::kMicModel, 0.0f),
    Knob0To10(EnglPowerballRows::kPowerballTrebleClean, "Engl Powerball Treble Clean", 5.0f),
    Knob0To10(EnglPowerballRows::kPowerballTrebleCrunch, "Engl Powerball Treble Crunch", 5.0f),
    Knob0To10(EnglPowerballRows::kPowerballTrebleLead, "Engl Powerball Treble Lead", 6.0f),
    Knob0To10(EnglPowerballRows::kPowerballPresence, "Engl Powerball Presence", 5.6f),
    Knob0To10(EnglPowerballRows::kPowerballDepth, "Engl Powerball Depth", 5.4f),
    Switch(EnglPowerballRows::kPowerballChannel, "Engl Powerball Channel", 1.0f),
    Switch(EnglPowerballRows::kPowerballOpenFocused, "Engl Powerball Open Focused", 0.0f),
    Switch(EnglPowerballRows::kPowerballGainLowHigh, "Engl Powerball Gain Low/High", 0.0f),
    Switch(EnglPowerballRows::kPowerballBright, "Engl Powerball Bright", 0.0f),
    Switch(EnglPowerballRows::kPowerballBottom, "Engl Powerball Bottom", 1.0f),
    Switch(EnglPowerballRows::kPowerballBottomLow, "Engl Powerball Bottom Low", 1.0f),
    Switch(EnglPowerballRows::kPowerballBottomHigh, "Engl Powerball Bottom High", 1.0f),
};

// 25: Engl E650
constexpr tParameterInfo cAmp25Rows[] = {
    Knob0To10(EnglDunmarrRows::kE650GainClean, "Engl E650 Gain Clean", 5.2f),
    Knob0To10(EnglDunmarrRows::kE650GainLead, "Engl E650 Gain Lead", 10.0f),
    Knob0To10(EnglDunmarrRows::kE650VolumeClean, "Engl E650 Volume Clean", 10.0f),
    Knob0To10(EnglDunmarrRows::kE650VolumeLead, "Engl E650 Volume Lead", 4.0f),
    Knob0To10(EnglDunmarrRows::kE650Bass, "Engl E650 Bass", 6.2f),
    Knob0To10(EnglDunmarrRows::kE650Middle, "Engl E650 Middle", 6.6f),
    Knob0To10(EnglDunmarrRows::kE650Treble, "Engl E650 Treble", 5.6f),
    Knob0To10(EnglDunmarrRows::kE650Presence, "Engl E650 Presence", 5.5f),
    Switch(EnglDunmarrRows::kE650Channel, "Engl E650 Channel", 1.0f),
    Switch(EnglDunmarrRows::kE650ChannelMode, "Engl E650 Channel Mode", 0.0f),
    Switch(EnglDunmarrRows::kE650Bright, "Engl E650 Bright", 0.0f),
    Switch(EnglDunmarrRows::kE650Bypass, "Engl E650 Bypass", 0.0f),
    Cabinet(EnglDunmarrRows::kCabModel, 21.0f),
    Microphone(EnglDunmarrRows::kMicModel, 0.0f),
    Switch(EnglDunmarrRows::kE650Contour, "Engl E650 Contour", 1.0f),
};
// clang-format on

constexpr std::span<const tParameterInfo> cAmpTables[] = {
    cAmp0Rows,  cAmp1Rows,  cAmp2Rows,  cAmp3Rows,  cAmp4Rows,  cAmp5Rows,  cAmp6Rows,  cAmp7Rows,  cAmp8Rows,
    cAmp9Rows,  cAmp10Rows, cAmp11Rows, cAmp12Rows, cAmp13Rows, cAmp14Rows, cAmp15Rows, cAmp16Rows, cAmp17Rows,
    cAmp18Rows, cAmp19Rows, cAmp20Rows, cAmp21Rows, cAmp22Rows, cAmp23Rows, cAmp24Rows, cAmp25Rows,
};

// Ties the number of tables to the model count in both directions: a model added without a table,
// or a table added without raising the count, stops the build. With the 26 spans from cAmp0Rows to
// cAmp25Rows the count has to be 26. The lookup below tests its index against cAmpModelCount and
// not against the array's size, so this equality is what keeps that test exact. A span's place in
// cAmpTables is its model index, so a new table goes at the end; inserting one earlier would
// renumber the models after it.
static_assert(std::size(cAmpTables) == cAmpModelCount);
// The tables are constexpr, so these checks run in the compiler and cost nothing at run time. They
// hold each table to the row constants of its Rows header: a row renumbered there, or two lines
// swapped here, fails to build instead of giving a row the name and range of another. This table
// has 13 entries: eight knobs, HiddenKnob entries for knob8 and knob9, then bypass, cabinet and
// microphone at places 10, 11 and 12, counted from 0 here and in the comments below.
static_assert(InRowOrder(cAmp0Rows), "amp 0: one entry a row, in row order");
// This model names only five controls, so five HiddenKnob entries fill places 5 to 9 and bypass
// stays at place 10, as in model 0. They are part of the row layout: deleting one would pull
// bypass, cabinet and microphone forward by a place and leave its row without an entry.
static_assert(InRowOrder(cAmp1Rows), "amp 1: one entry a row, in row order");
// Gain comes first here and Volume is the seventh entry, while models 0 and 1 start with Volume. A
// place therefore doesn't mean the same control from one model to the next, and code that wants a
// certain control has to use this model's own row constant, such as MarshallJCM800Rows::kVolume.
static_assert(InRowOrder(cAmp2Rows), "amp 2: one entry a row, in row order");
// The controls and their order match model 2, but the row constants and defaults are this model's
// own, so an edit to one table doesn't carry over to the other. Volume starts at 10.0 and Reverb
// at 0.0, the two ends of the knob range, so a default may sit exactly on a limit. This is the
// first model whose microphone default is 1 instead of 0.
static_assert(InRowOrder(cAmp3Rows), "amp 3: one entry a row, in row order");
// Two knob ranges meet in this table: the six named controls run from 1 to 10, while knob6 and
// knob7 run from 0 to 10. Those two carry generic names but are ordinary knob entries with a
// default of 1.0; the HiddenKnob entries start only at knob8. A default of 0 would suit knob6 but
// would lie below the range of Gain.
static_assert(InRowOrder(cAmp4Rows), "amp 4: one entry a row, in row order");
// Place 7 holds the Bright switch, where models 2 and 3 have a HiddenKnob entry, so the places
// before bypass aren't all knobs. Intensity has a default of 1.0 on a 1 to 10 knob, which is the
// bottom of its range and not a tenth of the way up.
static_assert(InRowOrder(cAmp5Rows), "amp 5: one entry a row, in row order");
// The tone controls run Treble, Bass, Middle here, after two separate gains, while model 2 has
// Bass, Mid, Treble. The order follows DravelVantorelRows, so sorting the lines into a more
// familiar order would fail this check. Seven knobs and three HiddenKnob entries make up the ten
// places before bypass.
static_assert(InRowOrder(cAmp6Rows), "amp 6: one entry a row, in row order");
// Only Tone and Volume use the 1 to 12 range. The entries knob2 to knob6 are 0 to 10 knobs with
// defaults of their own, four at 5.0 and knob6 at 3.0, and HiddenKnob starts at knob7. That gives
// 2 + 5 + 3 = 10 entries ahead of bypass, so its place is again 10.
static_assert(InRowOrder(cAmp7Rows), "amp 7: one entry a row, in row order");
// All five named knobs run from 1 to 12, which changes what a default means: Volume at 6.5 is
// exactly the middle, (1 + 12) / 2, while the middle of a 0 to 10 knob is 5.0. When a default is
// copied from a model with another range, it has to be rescaled to keep the same knob position.
static_assert(InRowOrder(cAmp8Rows), "amp 8: one entry a row, in row order");
// Close to model 5 but without Mid and Bright, so the controls after Treble move up: Bass is at
// place 2 here and at place 3 there. Six knobs and four HiddenKnob entries still fill the ten
// places before bypass. Intensity again starts at 1.0, the lowest setting of its knob.
static_assert(InRowOrder(cAmp9Rows), "amp 9: one entry a row, in row order");
// The AFD switch sits at place 6, straight after the knobs, and starts at 1.0; switches keep their
// state in the same float default as knobs. This is the last model whose default cabinet equals
// its own index. From model 11 on the two numbers differ, so a cabinet must be read from the table
// and not worked out from the model index.
static_assert(InRowOrder(cAmp10Rows), "amp 10: one entry a row, in row order");
// Shares default cabinet 10 with model 10, so a cabinet number doesn't identify a single amp
// model. Lead Master and Master are separate rows with defaults of 10.0 and 8.8. This is also the
// last table with 13 entries and the last to use HiddenKnob; the later ones hold just the rows
// their model has, and their lengths vary.
static_assert(InRowOrder(cAmp11Rows), "amp 11: one entry a row, in row order");
// Fourteen entries with no HiddenKnob among them, which puts bypass, cabinet and microphone at
// places 11, 12 and 13, one later than in models 0 to 11. The knobs run from 0 to 11, and Normal
// Master starts at 11.0, a value that would be out of range on a 0 to 10 knob. Three switches
// stand at places 1 to 3, between the two gains.
static_assert(InRowOrder(cAmp12Rows), "amp 12: one entry a row, in row order");
// Frequency is written out field by field because its ranges are its own: 1 to 5 on the display
// and 0 to 4 for the DSP. Both spans are four wide but lie one apart. Its default of 5.0 is on the
// display scale, where it is the maximum; it would be above the DSP maximum of 4. With 12 entries,
// bypass is at place 9.
static_assert(InRowOrder(cAmp13Rows), "amp 13: one entry a row, in row order");
// Places 0 to 7 hold the same kinds of control in the same order as model 5, ending with Bright as
// a SwitchWithoutText. Model 5 then has two HiddenKnob entries and this table has none, so bypass
// is at place 8 instead of 10 and the table ends after 11 entries.
static_assert(InRowOrder(cAmp14Rows), "amp 14: one entry a row, in row order");
// Presence leads this table, and Treble, High Treble and Normal are three separate knobs at places
// 3, 4 and 5. Channel at place 6 is a SwitchWithoutText that starts at 0.0, and bypass follows at
// place 7. The ten entries end with default cabinet 13 and microphone 1.
static_assert(InRowOrder(cAmp15Rows), "amp 15: one entry a row, in row order");
// Nine entries: six knobs, then bypass, cabinet and microphone at places 6, 7 and 8. Bypass is the
// only switch. A loop over the rows has to take its end from the span's size, because one written
// for the 13 entries of models 0 to 11 would read past the end of this table.
static_assert(InRowOrder(cAmp16Rows), "amp 16: one entry a row, in row order");
// The nine EQ bands are split by row order: 65 Hz to 1 kHz take places 6 to 10, then come bypass,
// cabinet and microphone at 11 to 13, and 2 kHz to 16 kHz follow at 14 to 17. Moving the bands
// together would fail this check. Each band shows -15 to 15 but reaches the DSP as 0 to 1, and its
// default is on the display scale: the -5.2 at 500 Hz fits the first range and not the second. The
// default cabinet, 2, is also that of model 2.
static_assert(InRowOrder(cAmp17Rows), "amp 17: one entry a row, in row order");
// Eight entries, with Volume straight after Gain and the tone controls in the order Treble, Bass,
// Middle. The default cabinet is 19 while model 19 uses 18, so the two numbers run opposite to the
// model order and neither should be changed just to make the sequence look regular.
static_assert(InRowOrder(cAmp18Rows), "amp 18: one entry a row, in row order");
// Has as many entries as model 18, with bypass at place 5 in both, but the knobs between are
// arranged differently: Volume is at place 4 here and at place 1 there. Equal length and an equal
// bypass place therefore don't make two tables interchangeable.
static_assert(InRowOrder(cAmp19Rows), "amp 19: one entry a row, in row order");
// Volume and Drive come first and Gain is the last knob, at place 5, so the first entry of a table
// can't be taken for its gain. Drive and Treble both start at 10.0, the top of the range. Default
// cabinet 15 is shared with model 22.
static_assert(InRowOrder(cAmp20Rows), "amp 20: one entry a row, in row order");
// The row constants and the names on the entries say Cragmere, while their header and namespace
// are BrekkaCragvel50Rows; a search for the entry names leads to this table, but the row numbers
// are kept under the other name. Reverb is at place 2, ahead of the tone controls, and bypass is
// at place 6, as in models 16 and 20.
static_assert(InRowOrder(cAmp21Rows), "amp 21: one entry a row, in row order");
// Two pairs of gain and volume belong to this model, the second at places 5 and 6, and Channel is
// a switch at place 10. That is the place of bypass in models 0 to 11, so code that took 10 as a
// fixed bypass place would switch the channel here; bypass is at 11. Cabinet and microphone close
// the 14 entries.
static_assert(InRowOrder(cAmp22Rows), "amp 22: one entry a row, in row order");
// The shortest table, with seven entries at places 0 to 6: three knobs, the Output switch, then
// bypass, cabinet and microphone. Output starts at 1.0 and bypass at 0.0. Any place that is fixed
// in the calling code and larger than 6 falls outside this span, even though it is valid for the
// other models.
static_assert(InRowOrder(cAmp23Rows), "amp 23: one entry a row, in row order");
// The longest table, with 26 entries. Eleven knobs fill places 0 to 10, bypass, cabinet and
// microphone take 11 to 13, and twelve more entries follow: five knobs from Treble Clean to Depth,
// then seven switches. The microphone is thus not the end of the table, and a reader that stopped
// there would lose Presence, Channel and the rest.
static_assert(InRowOrder(cAmp24Rows), "amp 24: one entry a row, in row order");
// Fifteen entries, with the Contour switch at place 14, after the microphone. Models 17, 24 and 25
// are the ones with rows behind the microphone, and in all three bypass, cabinet and microphone
// stand at places 11, 12 and 13. Placing Contour beside the other switches at 8 to 10 would look
// tidier but would break the row order.
static_assert(InRowOrder(cAmp25Rows), "amp 25: one entry a row, in row order");
} // namespace

// Returns a view and copies no rows. The span points into the constexpr tables above, which have
// static storage duration, so it stays valid for the whole run and the caller has nothing to free.
// The rows are const and shared by all callers, so a changed knob value has to be stored
// elsewhere; defaultValue is only the starting point. The size differs by model, from 7 entries
// for model 23 to 26 for model 24.
std::span<const tParameterInfo> AmpParameterRows(int modelIndex)
{
    // Both ends are tested because the index is a signed int and the array access below does no
    // checking of its own. Valid indexes are 0 to 25; -1 and 26 both give an empty span. A caller
    // can loop over that result without a special case, but has to test for empty before taking a
    // first row or a row at a fixed place.
    if (modelIndex < 0 || modelIndex >= cAmpModelCount)
        return {};
    // Each element already carries its table's length, taken from the array when cAmpTables was
    // initialised, so adding a row to a table changes the returned size with no edit here.
    return cAmpTables[modelIndex];
}
