#pragma once
// The rows of the stomp "corvaneoctoblue", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MXRBlueBoxRows {
enum Row : int {
    kBlueOutput,
    kBlueBlend,
    kBlueBypass,
};
} // namespace MXRBlueBoxRows
