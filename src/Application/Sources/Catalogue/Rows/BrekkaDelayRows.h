#pragma once
// The rows of the stomp "echojaunt", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaDelayRows {
enum Row : int {
    kJauntTime,
    kJauntLevel,
    kJauntFeedback,
    kJauntTone,
    kJauntBpmSync,
    kJauntBpmDivisions,
    kJauntBypass,
};
} // namespace BrekkaDelayRows
