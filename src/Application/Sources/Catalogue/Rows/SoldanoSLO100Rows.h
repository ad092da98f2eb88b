#pragma once
// The rows of the amp "soldanoslo100", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace SoldanoSLO100Rows {
enum Row : int {
    kNormalGain,
    kCrunch,
    kBright,
    kDriveSwitch,
    kOverdriveGain,
    kBass,
    kMiddle,
    kTreble,
    kNormalMaster,
    kOverdriveMaster,
    kPresence,
    kBypass,
    kCabModel,
    kMicModel,
};
} // namespace SoldanoSLO100Rows
