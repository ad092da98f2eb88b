#pragma once
// The rows of the amp "crunch", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoxAC30Rows {
enum Row : int {
    kVolume,
    kBass,
    kTreble,
    kTone,
    kReverb,
    kKnob5,
    kKnob6,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace VoxAC30Rows
