#pragma once
// The rows of the stomp "overdrive", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace OverdriveRows {
enum Row : int {
    kTone,
    kGain,
    kLevel,
    kBypass,
};
} // namespace OverdriveRows
