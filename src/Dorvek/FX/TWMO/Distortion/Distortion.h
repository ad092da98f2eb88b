#pragma once
// Distortion pedal: high-pass set by the character knob (40 to 800 Hz), 0 to 45 dB of
// drive into a hard clip, tone low-pass from 1.3 to 20 kHz, level.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/StompKit/HardClipDrive.h"

namespace Vorn::Dorvek::FX::TWMO::Distortion {

class Module {
public:
    void Initialize() noexcept { life_.Initialized(); }
    void Deinitialize() noexcept { life_.Deinitialized(); }
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept { stage_.Reset(); }
    void Process(const float* in, float* out, int n) noexcept
    {
        TONEWELL_CHECK_BLOCK(life_, n);
        stage_.Process(in, out, n);
    }
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { stage_.AntiAliasing(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return stage_.AntiAliasingDelay(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Gain(float x) noexcept;
    void Tone(float x) noexcept;
    void Character(float x) noexcept;
    void Level(float x) noexcept { stage_.LevelKnob(x); }

private:
    float ToneHz() const noexcept { return 1300.0f + 18700.0f * tone_; }
    float HighPassHz() const noexcept { return 40.0f + 760.0f * character_; }

    AmpCommon::ModelLifecycle life_;
    float tone_ = 0.0f;
    float character_ = 0.0f;
    StompKit::HardClipDrive stage_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Distortion
