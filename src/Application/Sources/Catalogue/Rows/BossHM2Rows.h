#pragma once
// The rows of the stomp "metaldistortion", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BossHM2Rows {
enum Row : int {
    kDistortionDist,
    kDistortionColorL,
    kDistortionColorH,
    kDistortionLevel,
    kDistortionBypass,
};
} // namespace BossHM2Rows
