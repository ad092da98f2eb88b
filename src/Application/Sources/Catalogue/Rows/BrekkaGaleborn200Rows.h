#pragma once
// The rows of the amp "brekkagaleborn200", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaGaleborn200Rows {
enum Row : int {
    kGaleborn200Gain,
    kGaleborn200Volume,
    kGaleborn200Treble,
    kGaleborn200Middle,
    kGaleborn200Bass,
    kGaleborn200Gain2,
    kGaleborn200Volume2,
    kGaleborn200Shape,
    kGaleborn200Reverb,
    kGaleborn200Atten,
    kGaleborn200Channel,
    kGaleborn200Bypass,
    kCabModel,
    kMicModel,
};
} // namespace BrekkaGaleborn200Rows
