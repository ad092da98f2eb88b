#pragma once
// The rows of the amp "tmgold", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MarshallJTM45MkIINonFlexiRows {
enum Row : int {
    kGoldPresence,
    kGoldBass,
    kGoldMid,
    kGoldTreble,
    kGoldHighTreble,
    kGoldNormal,
    kGoldChannel,
    kGoldBypass,
    kCabModel,
    kMicModel,
};
} // namespace MarshallJTM45MkIINonFlexiRows
