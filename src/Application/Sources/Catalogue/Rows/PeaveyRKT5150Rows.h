#pragma once
// The rows of the amp "metal150", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace PeaveyRKT5150Rows {
enum Row : int {
    kRow150Gain,
    kRow150Bass,
    kRow150Mid,
    kRow150Treble,
    kRow150Bottom,
    kRow150Volume,
    kRow150Bypass,
    kCabModel,
    kMicModel,
};
} // namespace PeaveyRKT5150Rows
