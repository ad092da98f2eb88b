#pragma once
// The rows of the amp "wlark", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelWrenLarkRows {
enum Row : int {
    kTone,
    kVolume,
    kKnob2,
    kKnob3,
    kKnob4,
    kKnob5,
    kKnob6,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace DravelWrenLarkRows
