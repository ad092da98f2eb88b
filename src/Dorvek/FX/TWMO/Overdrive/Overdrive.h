#pragma once
// Overdrive pedal: fixed 980 Hz high-pass, 0 to 38 dB of drive into a hard clip, tone
// low-pass from 450 to 3000 Hz, level.

#include "Dorvek/FX/TWMO/StompKit/FixedHighPassDrive.h"

namespace Vorn::Dorvek::FX::TWMO::Overdrive {

struct Voicing {
    static constexpr float kMaxDriveDb = 38.0f;
    static constexpr float kHighPassHz = 980.0f;
    static constexpr float kToneLowHz = 450.0f;
    static constexpr float kToneSpanHz = 2550.0f;
};

using Module = StompKit::FixedHighPassDrive<Voicing>;

} // namespace Vorn::Dorvek::FX::TWMO::Overdrive
