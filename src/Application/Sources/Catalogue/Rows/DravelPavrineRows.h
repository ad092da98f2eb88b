#pragma once
// The rows of the amp "tmdual", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelPavrineRows {
enum Row : int {
    kDualVolume,
    kDualTreble,
    kDualMid,
    kDualBass,
    kDualReverb,
    kDualSpeed,
    kDualIntensity,
    kDualBright,
    kDualBypass,
    kCabModel,
    kMicModel,
};
} // namespace DravelPavrineRows
