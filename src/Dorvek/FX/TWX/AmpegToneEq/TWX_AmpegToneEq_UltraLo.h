#pragma once
// The bass amp's low switch: a second-order section computed from its passive component
// network (bass lift and a mid dip), or a plain bypass gain when switched out.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

class UltraLo {
public:
    // Resistances in ohms, capacitances in farads, g a linear gain, bypassDb the gain used
    // while the section is switched out.
    void Initialize(float r0, float r1, float r2, float r3, float r4, float r5, float ca, float cb, float g,
                    float bypassDb);
    void Deinitialize();
    void SetSampleRate(float fs);
    void Reset() { filter_.Reset(); }
    void UltraLoActive(bool on);

    bool Active() const noexcept { return active_; }
    float BypassGain() const noexcept { return bypassGain_; }
    TK::Filter::FilterOrder2_NEON& Section() noexcept { return filter_; }

private:
    void UpdateFilter();

    float r0_ = 0.0f, r1_ = 0.0f, r2_ = 0.0f, r3_ = 0.0f, r4_ = 0.0f, r5_ = 0.0f;
    float ca_ = 0.0f, cb_ = 0.0f, g_ = 0.0f;
    float bypassGain_ = 1.0f;
    TWMO::AmpCommon::ModelLifecycle life_;
    bool active_ = false;
    TK::Filter::FilterOrder2_NEON filter_;
};

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq
