#pragma once
// The rows of the stomp "corvanedelay", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BossDD3Rows {
enum Row : int {
    kLevel,
    kTime,
    kFeedback,
    kBpmDivisions,
    kBypass,
    kBpmSync,
};
} // namespace BossDD3Rows
