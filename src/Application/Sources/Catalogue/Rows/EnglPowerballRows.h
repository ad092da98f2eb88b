#pragma once
// The rows of the amp "englpowerball", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace EnglPowerballRows {
enum Row : int {
    kPowerballGainClean,
    kPowerballGainLead,
    kPowerballVolumeClean,
    kPowerballVolumeCrunch,
    kPowerballVolumeLow,
    kPowerballVolumeHigh,
    kPowerballBassClean,
    kPowerballBassLead,
    kPowerballMiddle,
    kPowerballMiddleOpen,
    kPowerballMiddleFocused,
    kPowerballBypass,
    kCabModel,
    kMicModel,
    kPowerballTrebleClean,
    kPowerballTrebleCrunch,
    kPowerballTrebleLead,
    kPowerballPresence,
    kPowerballDepth,
    kPowerballChannel,
    kPowerballOpenFocused,
    kPowerballGainLowHigh,
    kPowerballBright,
    kPowerballBottom,
    kPowerballBottomLow,
    kPowerballBottomHigh,
};
} // namespace EnglPowerballRows
