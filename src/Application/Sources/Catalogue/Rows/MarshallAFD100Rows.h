#pragma once
// The rows of the amp "corvanemarshallafd", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MarshallAFD100Rows {
enum Row : int {
    kRow100Gain,
    kRow100Bass,
    kRow100Middle,
    kRow100Treble,
    kRow100Presence,
    kRow100Master,
    kRow100AFD,
    kRow100Knob7,
    kRow100Knob8,
    kRow100Knob9,
    kRow100Bypass,
    kCabModel,
    kMicModel,
};
} // namespace MarshallAFD100Rows
