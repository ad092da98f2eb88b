#pragma once
// The rows of the stomp "octav", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace OctaviaRows {
enum Row : int {
    kDrive,
    kVolume,
    kBypass,
};
} // namespace OctaviaRows
