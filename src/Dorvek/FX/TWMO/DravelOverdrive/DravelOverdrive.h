#pragma once
// Overdrive pedal voiced darker: fixed 600 Hz high-pass, 0 to 40 dB of drive into a hard
// clip, tone low-pass from 200 to 2000 Hz, level.

#include "Dorvek/FX/TWMO/StompKit/FixedHighPassDrive.h"

namespace Vorn::Dorvek::FX::TWMO::DravelOverdrive {

struct Voicing {
    static constexpr float kMaxDriveDb = 40.0f;
    static constexpr float kHighPassHz = 600.0f;
    static constexpr float kToneLowHz = 200.0f;
    static constexpr float kToneSpanHz = 1800.0f;
};

using Module = StompKit::FixedHighPassDrive<Voicing>;

} // namespace Vorn::Dorvek::FX::TWMO::DravelOverdrive
