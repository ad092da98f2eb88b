#pragma once
// The rows of the amp "brekkamh200", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaMH200Rows {
enum Row : int {
    kMH200Gain,
    kMH200Volume,
    kMH200Treble,
    kMH200Bass,
    kMH200Middle,
    kMH200Bypass,
    kCabModel,
    kMicModel,
};
} // namespace BrekkaMH200Rows
