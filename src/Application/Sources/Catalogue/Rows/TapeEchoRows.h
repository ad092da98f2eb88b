#pragma once
// The rows of the stomp "dtapeecho", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace TapeEchoRows {
enum Row : int {
    kEchoLevel,
    kTime,
    kFeedback,
    kBrightness,
    kWowFlutter,
    kDivisions,
    kBypass,
    kBpmSync,
};
} // namespace TapeEchoRows
