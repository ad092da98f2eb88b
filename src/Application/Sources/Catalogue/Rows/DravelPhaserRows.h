#pragma once
// The rows of the stomp "dphaser", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelPhaserRows {
enum Row : int {
    kIntensity,
    kFreqRange,
    kSpeedDial,
    kBypass,
};
} // namespace DravelPhaserRows
