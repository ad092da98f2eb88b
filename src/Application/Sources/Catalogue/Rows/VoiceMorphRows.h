#pragma once
// The rows of the stomp "morph", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoiceMorphRows {
enum Row : int {
    kX,
    kY,
    kXEnable,
    kYEnable,
    kBypass,
};
} // namespace VoiceMorphRows
