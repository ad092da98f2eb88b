#pragma once
// The rows of the amp "65morvalerev", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace Dravel65MorvaleReverbRows {
enum Row : int {
    kVolume,
    kTreble,
    kBass,
    kReverb,
    kSpeed,
    kIntensity,
    kKnob6,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace Dravel65MorvaleReverbRows
