#pragma once
// The rows of the amp "brekkaweedread", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaWeeDreadRows {
enum Row : int {
    kWeeDreadVolume,
    kWeeDreadTone,
    kWeeDreadGain,
    kWeeDreadOutput,
    kWeeDreadBypass,
    kCabModel,
    kMicModel,
};
} // namespace BrekkaWeeDreadRows
