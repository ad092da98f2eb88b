#pragma once
// The rows of the stomp "fuzzage", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace FuzzFaceRows {
enum Row : int {
    kFuzz,
    kVolume,
    kBypass,
};
} // namespace FuzzFaceRows
