#pragma once
// The numbers the chain is addressed by: its sections, the amp and stomp model ids and the
// hardware device id.

namespace Vorn::Dorvek::FX::TWMO::Engine {

// Index of a section; the same number indexes the chain's slots.
enum Sections : int {
    kSectionTuner = 0, // basic tuner: analysis only, run by ProcessTuner
    kSectionStomp1 = 1,
    kSectionStomp2 = 2,
    kSectionStomp3 = 3,
    kSectionStomp4 = 4,
    kSectionAmp = 5,       // an amp, or the pass-through for amp 0
    kSectionCabinet = 6,   // the cabinet, never replaced
    kSectionTunerFine = 7, // fine tuner: analysis only, run by ProcessPitchwise
    kSectionCount = 8
};

// Models of the amp section.
enum Amps : int {
    kAmpNone = 0, // pass-through
    kAmpOstrelReverb = 1,
    kAmpVoxAC30 = 2,
    kAmpMarshallJCM800 = 3,
    kAmpAmpegSVTClassic = 4,
    kAmpMesaTriple = 5,
    kAmpDravelOstrelReverb = 6,
    kAmpDravelVantorel = 7,
    kAmpDravelWrenLark = 8,
    kAmpDravelLowmark59 = 9,
    kAmpDravel65MorvaleReverb = 10,
    kAmpMarshallAFD100 = 11,
    kAmpMarshallJCM2555 = 12,
    kAmpSoldanoSLO100 = 13,
    kAmpAmpegB15W = 14,
    kAmpDravelPavrine = 15,
    kAmpMarshallJTM45MkIINonFlexi = 16,
    kAmpPeaveyRKT5150 = 17,
    kAmpRandallWarhead = 18,
    kAmpBrekkaMH200 = 19,
    kAmpBrekkaMH30 = 20,
    kAmpBrekkaDualDread = 21,
    kAmpBrekkaKV120 = 22,
    kAmpBrekkaKV50 = 23,
    kAmpBrekkaCragvel50 = 24,
    kAmpBrekkaGaleborn200 = 25,
    kAmpBrekkaWeeDread = 26,
    kAmpEnglPowerball = 27,
    kAmpEnglDunmarr = 28
};

// Models of the four stomp sections.
enum Stomps : int {
    kStompNone = 0, // the section stays empty
    kStompChorus = 1,
    kStompDelay = 2,
    kStompDistortion = 3,
    kStompFlanger = 4,
    kStompOctaver = 5,
    kStompWah = 6,
    kStompEnvelopeFilter = 7,
    kStompFuzz = 8,
    kStompOverdrive = 9,
    kStompPhaser = 10,
    kStompNoiseFilter = 11,
    kStompDynaComp = 12,
    kStompLimiter = 13,
    kStompParametricEq = 14,
    kStompGraphicEq = 15,
    kStompReverb = 16,
    kStompDravelGrister = 17,
    kStompDravelOverdrive = 18,
    kStompTapeEcho = 19,
    kStompDravelPhaser = 20,
    kStompDravelCompressor = 21,
    kStompVocalPitchFix = 22,
    kStompVocalMorph = 23,
    kStompVocalDouble = 24,
    kStompVocalChoir = 25,
    kStompDeEsser = 26,
    kStompMXRSmartGate = 27,
    kStompDunlopCW = 28,
    kStompMXRBlueBox = 29,
    kStompBooster = 30,
    kStompMXRStereoChorus = 31,
    kStompBossDD3 = 32,
    kStompTRexSkarvell = 33,
    kStompBigMuffPi = 34,
    kStompBossHM2 = 35,
    kStompFuzzFace = 36,
    kStompOctavia = 37,
    kStompUniVibe = 38,
    kStompVoxWah = 39,
    kStompVocalWhammy = 40,
    kStompMXR117Flanger = 41,
    kStompBrekkaDelay = 42,
    kStompBrekkaDistortion = 43,
    kStompBrekkaTremolo = 44
};

namespace DeviceModels {
// The hardware platform, 0 to 22; 0 is any machine the table does not know.
enum ID : int { kUnknownDevice = 0, kLastDevice = 22 };
} // namespace DeviceModels

} // namespace Vorn::Dorvek::FX::TWMO::Engine
