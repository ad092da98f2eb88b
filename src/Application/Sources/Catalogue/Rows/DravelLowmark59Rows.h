#pragma once
// The rows of the amp "59lmark", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelLowmark59Rows {
enum Row : int {
    kPresence,
    kMiddle,
    kBass,
    kTreble,
    kVolume,
    kKnob5,
    kKnob6,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace DravelLowmark59Rows
