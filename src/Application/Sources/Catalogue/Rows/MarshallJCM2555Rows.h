#pragma once
// The rows of the amp "corvanemarshalljcm", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MarshallJCM2555Rows {
enum Row : int {
    kCorvaneGain,
    kCorvaneBass,
    kCorvaneMiddle,
    kCorvaneTreble,
    kCorvanePresence,
    kCorvaneLeadMaster,
    kCorvaneMaster,
    kCorvaneChannel,
    kCorvaneKnob8,
    kCorvaneKnob9,
    kCorvaneBypass,
    kCabModel,
    kMicModel,
};
} // namespace MarshallJCM2555Rows
