#pragma once
// The rows of the stomp "bigpig", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BigMuffPiRows {
enum Row : int {
    kPigSustain,
    kPigTone,
    kPigVolume,
    kPigBypass,
};
} // namespace BigMuffPiRows
