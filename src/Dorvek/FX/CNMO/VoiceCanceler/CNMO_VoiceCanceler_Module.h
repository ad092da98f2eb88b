#pragma once
// Removes what sits identically in both channels of a stereo recording above 260 Hz
// (usually the lead voice) and keeps each channel's own bass: a fourth-order split at
// 260 Hz per channel, then both outputs carry their lows plus the difference of the highs.

#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::CNMO::VoiceCanceler {

class Module {
public:
    void Initialize() noexcept {}
    void Deinitialize() noexcept {}
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int) noexcept {}
    // Two channels, in[0]/out[0] left and in[1]/out[1] right; in and out may be the same.
    void Process(const float** in, float** out, int n) noexcept;

private:
    friend struct VoiceCancelerAmounts; // lets a caller that needs them write the amounts

    float centreAmount_ = 0.0f; // share of the common highs kept; 1 passes everything
    float sideAmount_ = 1.0f;   // share of the channel difference kept
    TK::Filter::FilterOrder2 leftFirst_;
    TK::Filter::FilterOrder2 rightFirst_;
    TK::Filter::FilterOrder2 leftSecond_;
    TK::Filter::FilterOrder2 rightSecond_;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoiceCanceler
