#pragma once
// A drive pedal whose input high-pass is fixed: knobs gain, tone and level. The voicing
// gives the constants of one pedal:
//
//     struct Voicing {
//         static constexpr float kMaxDriveDb;  // drive at gain 1
//         static constexpr float kHighPassHz;  // fixed input high-pass corner
//         static constexpr float kToneLowHz;   // tone low-pass at tone 0
//         static constexpr float kToneSpanHz;  // added at tone 1
//     };

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/StompKit/HardClipDrive.h"

namespace Vorn::Dorvek::FX::TWMO::StompKit {

template <class Voicing>
class FixedHighPassDrive {
public:
    void Initialize() noexcept { life_.Initialized(); }
    void Deinitialize() noexcept { life_.Deinitialized(); }
    void SetSampleRate(float fs) noexcept
    {
        life_.SetSampleRate(fs);
        stage_.DesignHighPass(Voicing::kHighPassHz, life_.SampleRate());
        stage_.DesignToneLowPass(ToneHz(), life_.SampleRate());
    }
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
    // lock, so never while Process runs. Knobs, x 0..1.
    void Gain(float x) noexcept { stage_.DriveDb(Voicing::kMaxDriveDb * x); }
    void Tone(float x) noexcept
    {
        if (x == tone_)
            return;
        tone_ = x;
        stage_.DesignToneLowPass(ToneHz(), life_.SampleRate());
    }
    void Level(float x) noexcept { stage_.LevelKnob(x); }

private:
    float ToneHz() const noexcept { return Voicing::kToneLowHz + Voicing::kToneSpanHz * tone_; }

    AmpCommon::ModelLifecycle life_;
    float tone_ = 0.0f;
    HardClipDrive stage_;
};

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
