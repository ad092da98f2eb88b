#pragma once
// The bass amp's treble switch: a fixed first-order shelf, unity at DC and +10 dB at the
// top, centred at 3850 Hz.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

class UltraHi {
public:
    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void Reset() { filter_.Reset(); }
    void UltraHiActive(bool on);

    bool Active() const noexcept { return active_; }
    TK::Filter::FilterOrder1_NEON& Section() noexcept { return filter_; }

private:
    TWMO::AmpCommon::ModelLifecycle life_;
    bool active_ = false;
    TK::Filter::FilterOrder1_NEON filter_;
};

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq
