#pragma once
// The rows of the stomp "reverb", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace ReverbRows {
enum Row : int {
    kLevel,
    kTone,
    kSwell,
    kBypass,
};
} // namespace ReverbRows
