#pragma once
// Pedal-steered pitch bend: the pedal moves the shift between a mode's two ends. At no shift
// the dry signal passes (the chain keeps running so it stays in step); leaving and entering
// the shift cross-fade over one block. Harmony modes add the dry voice to the shifted one.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperBase.h"

#include <vector>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class WrapperWhammy : public WrapperBase {
public:
    // Attaching lowers the chain's detector limit to 70 Hz; Deinitialize restores the
    // chain's own limit, so the whammy leaves no trace in the chain.
    void SetModule(Module* chain);
    void Deinitialize();
    void SetMaxBufferSize(int n);

    void Pedal(float x) noexcept;
    // 0 … 10: shifted voice plus the dry one.
    void ModeHarm(int mode) noexcept;
    // 0 … 4: +12, +24, -2, -12, -24 semitones at the pedal's top.
    void ModeBend(int mode) noexcept;

    float Shift() const noexcept { return shift_; }
    void Process(const float** in, float** out, int n) noexcept;

private:
    enum State : int { kShifted = 0, kFadingToDry = 1, kDry = 2, kFadingToShifted = 3 };
    void UpdateShift() noexcept;
    void RunChain(const float* in, float* out, int n) noexcept;

    bool harmony_ = false;
    int mode_ = 0;
    float pedal_ = 0.001f;
    float from_ = 0.0f;
    float to_ = 0.0f;
    int state_ = kDry;
    float shift_ = 0.0f;
    std::vector<float> dry_;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
