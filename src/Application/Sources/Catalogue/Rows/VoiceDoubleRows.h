#pragma once
// The rows of the stomp "double", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoiceDoubleRows {
enum Row : int {
    kVolume,
    kPan,
    kDelay,
    kMix,
    kMode,
    kBypass,
};
} // namespace VoiceDoubleRows
