#pragma once
// The rows of the amp "brekkamh30", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaMH30Rows {
enum Row : int {
    kMH30Gain,
    kMH30Bass,
    kMH30Middle,
    kMH30Treble,
    kMH30Volume,
    kMH30Bypass,
    kCabModel,
    kMicModel,
};
} // namespace BrekkaMH30Rows
