#pragma once
// The rows of the amp "vtorel", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DravelVantorelRows {
enum Row : int {
    kGain1,
    kGain2,
    kTreble,
    kBass,
    kMiddle,
    kVolume,
    kReverb,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace DravelVantorelRows
