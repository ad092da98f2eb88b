#pragma once
// The rows of the amp "brekkacragmere50", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaCragvel50Rows {
enum Row : int {
    kCragmereGain,
    kCragmereVolume,
    kCragmereReverb,
    kCragmereBass,
    kCragmereMiddle,
    kCragmereTreble,
    kCragmereBypass,
    kCabModel,
    kMicModel,
};
} // namespace BrekkaCragvel50Rows
