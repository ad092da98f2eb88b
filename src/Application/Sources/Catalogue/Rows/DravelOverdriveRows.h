#pragma once
// The rows of the stomp "doverdrive", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelOverdriveRows {
enum Row : int {
    kLevel,
    kTone,
    kDistortion,
    kBypass,
};
} // namespace DravelOverdriveRows
