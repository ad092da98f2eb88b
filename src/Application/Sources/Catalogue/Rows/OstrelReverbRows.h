#pragma once
// The rows of the amp "clean", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace OstrelReverbRows {
enum Row : int {
    kVolume,
    kBass,
    kMid,
    kTreble,
    kPresence,
    kReverb,
    kTremoloRate,
    kTremoloDepth,
    kKnob8,
    kKnob9,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace OstrelReverbRows
