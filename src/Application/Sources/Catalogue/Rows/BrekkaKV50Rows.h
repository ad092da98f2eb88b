#pragma once
// The rows of the amp "brekkakv50", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaKV50Rows {
enum Row : int {
    kKV50Volume,
    kKV50Drive,
    kKV50Bass,
    kKV50Middle,
    kKV50Treble,
    kKV50Gain,
    kKV50Bypass,
    kCabModel,
    kMicModel,
};
} // namespace BrekkaKV50Rows
