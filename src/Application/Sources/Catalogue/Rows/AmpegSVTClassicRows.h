#pragma once
// The rows of the amp "bass", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace AmpegSVTClassicRows {
enum Row : int {
    kGain,
    kBass,
    kMid,
    kFrequency,
    kTreble,
    kVolume,
    kKnob6,
    kKnob7,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace AmpegSVTClassicRows
