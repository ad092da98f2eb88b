#pragma once
// The bass amp's mid control: a peak whose centre is one of five positions and whose gain
// (-22 dB to +11 dB) and bandwidth follow the Mid knob through measured tables.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

class MidEq {
public:
    static constexpr unsigned kPositions = 5;
    static constexpr unsigned kRows = 7;

    MidEq() = default;
    ~MidEq();
    MidEq(const MidEq&) = delete;
    MidEq& operator=(const MidEq&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void Reset();

    void Mid(float x);
    // Position 0 (lowest centre, about 255 Hz) to 4 (highest, about 2.9 kHz); larger
    // positions act as 4.
    void MidEqVal(unsigned position);

    // The peak's design at the current knob and position.
    struct Peak {
        float dB, centreHz, q;
    };
    Peak CurrentPeak() const noexcept;
    unsigned TableSet() const noexcept { return set_; }

    TK::Filter::FilterOrder2_NEON& Section() noexcept { return filter_; }

private:
    void UpdateFilter();

    TWMO::AmpCommon::ModelLifecycle life_;
    unsigned set_ = 0;
    float mid_ = 0.5f;
    TK::Filter::FilterOrder2_NEON filter_;
    TK::LinearInterpCurveNotUniform gain_[kPositions];
    TK::LinearInterpCurveNotUniform frequency_[kPositions];
    TK::LinearInterpCurveNotUniform freqLeft_[kPositions];
    TK::LinearInterpCurveNotUniform freqRight_[kPositions];
};

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq
