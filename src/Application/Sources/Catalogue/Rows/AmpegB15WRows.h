#pragma once
// The rows of the amp "ampegb15r", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace AmpegB15WRows {
enum Row : int {
    kGain,
    kBass,
    kMid,
    kTreble,
    kFrequency,
    kUltraLo,
    kUltraHi,
    kAmpPower,
    kMaster,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace AmpegB15WRows
