#pragma once
// The rows of the amp "65ostrelrev", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelOstrelReverbRows {
enum Row : int {
    kVolume,
    kTreble,
    kMid,
    kBass,
    kReverb,
    kSpeed,
    kIntensity,
    kBright,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace DravelOstrelReverbRows
