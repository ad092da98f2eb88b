#pragma once
// The rows of the stomp "wharmonator", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoiceWhammyRows {
enum Row : int {
    kPedal,
    kBend,
    kHarm,
    kMode,
    kMode4,
    kTilt,
    kBypass,
};
} // namespace VoiceWhammyRows
