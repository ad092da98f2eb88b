#pragma once
// The rows of the amp "lead", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MarshallJCM800Rows {
enum Row : int {
    kGain,
    kBass,
    kMid,
    kTreble,
    kPresence,
    kReverb,
    kVolume,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace MarshallJCM800Rows
