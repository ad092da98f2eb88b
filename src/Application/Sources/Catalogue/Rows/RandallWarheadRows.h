#pragma once
// The rows of the amp "metalw", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace RandallWarheadRows {
enum Row : int {
    kWGain,
    kWBass,
    kWMidLevel,
    kWFrequency,
    kWTreble,
    kWVolume,
    kWEQ65Hz,
    kWEQ125Hz,
    kWEQ250Hz,
    kWEQ500Hz,
    kWEQ1KHz,
    kWBypass,
    kCabModel,
    kMicModel,
    kWEQ2KHz,
    kWEQ4KHz,
    kWEQ8KHz,
    kWEQ16KHz,
};
} // namespace RandallWarheadRows
