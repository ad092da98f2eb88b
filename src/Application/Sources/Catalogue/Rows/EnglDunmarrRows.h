#pragma once
// The rows of the amp "engldunmarr", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace EnglDunmarrRows {
enum Row : int {
    kE650GainClean,
    kE650GainLead,
    kE650VolumeClean,
    kE650VolumeLead,
    kE650Bass,
    kE650Middle,
    kE650Treble,
    kE650Presence,
    kE650Channel,
    kE650ChannelMode,
    kE650Bright,
    kE650Bypass,
    kCabModel,
    kMicModel,
    kE650Contour,
};
} // namespace EnglDunmarrRows
