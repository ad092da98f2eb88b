#pragma once
// The rows of the stomp "corvanexchorus", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MXRStereoChorusRows {
enum Row : int {
    kIntensity,
    kWidth,
    kRate,
    kBass,
    kTreble,
    kBypass,
};
} // namespace MXRStereoChorusRows
