#pragma once
// The rows of the stomp "octave", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace OctaverRows {
enum Row : int {
    kDirect,
    kOctave,
    kBypass,
};
} // namespace OctaverRows
