#pragma once
// The rows of the stomp "envelope", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace EnvelopeFilterRows {
enum Row : int {
    kResonance,
    kDepth,
    kCutOff,
    kBypass,
};
} // namespace EnvelopeFilterRows
