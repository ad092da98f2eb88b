#pragma once
// The rows of the stomp "pitchfix", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoicePitchFixRows {
enum Row : int {
    kMode,
    kScale,
    kKey,
    kBypass,
};
} // namespace VoicePitchFixRows
