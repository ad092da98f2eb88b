#pragma once
// The rows of the stomp "dgrister", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelGristerRows {
enum Row : int {
    kVolume,
    kSustain,
    kBlend,
    kTone,
    kToneBoost,
    kBypass,
};
} // namespace DravelGristerRows
