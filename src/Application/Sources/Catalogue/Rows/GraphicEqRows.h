#pragma once
// The rows of the stomp "graphicEQ", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace GraphicEqRows {
enum Row : int {
    kRow100Hz,
    kRow300Hz,
    kRow800Hz,
    kRow16kHz,
    kRow32kHz,
    kRow64kHz,
    kGain,
    kBypass,
};
} // namespace GraphicEqRows
