#pragma once
// The rows of the stomp "trexskarvell", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace TRexSkarvellRows {
enum Row : int {
    kGain,
    kTone,
    kMix,
    kLevel,
    kBypass,
    kVoice,
    kBoost,
    kBoostActive,
};
} // namespace TRexSkarvellRows
