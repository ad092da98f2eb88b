#pragma once
// The rows of the stomp "distortion", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DistortionRows {
enum Row : int {
    kLevel,
    kCharacter,
    kTone,
    kGain,
    kBypass,
};
} // namespace DistortionRows
