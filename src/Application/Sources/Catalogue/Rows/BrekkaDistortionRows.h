#pragma once
// The rows of the stomp "turnpikedrive", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaDistortionRows {
enum Row : int {
    kDriveCrunch,
    kDriveLevel,
    kDriveTone,
    kDriveBypass,
};
} // namespace BrekkaDistortionRows
