#pragma once
// Distortion pedal: high-pass set by the character knob (40 to 800 Hz), 0 to 45 dB of
// drive into a hard clip, tone low-pass from 1.3 to 20 kHz, level.

#include "Dorvek/FX/TWMO/StompKit/HardClipDrive.h"

namespace Vorn::Dorvek::FX::TWMO::Distortion {

class Module {
public:
    void Initialize() noexcept { initialised_ = true; }
    void Deinitialize() noexcept { initialised_ = false; }
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { maxBlock_ = n; }
    void Reset() noexcept { stage_.Reset(); }
    void Process(const float* in, float* out, int n) noexcept { stage_.Process(in, out, n); }
    void AntiAliasing(bool on) noexcept { stage_.AntiAliasing(on); }

    // Knobs, x 0..1.
    void Gain(float x) noexcept;
    void Tone(float x) noexcept;
    void Character(float x) noexcept;
    void Level(float x) noexcept { stage_.LevelKnob(x); }

private:
    float ToneHz() const noexcept { return 1300.0f + 18700.0f * tone_; }
    float HighPassHz() const noexcept { return 40.0f + 760.0f * character_; }

    bool initialised_ = false;
    float fs_ = 0.0f;
    int maxBlock_ = 0;
    float tone_ = 0.0f;
    float character_ = 0.0f;
    StompKit::HardClipDrive stage_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Distortion
