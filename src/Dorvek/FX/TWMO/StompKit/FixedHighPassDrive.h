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

#include "Dorvek/FX/TWMO/StompKit/HardClipDrive.h"

namespace Vorn::Dorvek::FX::TWMO::StompKit {

template <class Voicing>
class FixedHighPassDrive {
public:
    void Initialize() noexcept { initialised_ = true; }
    void Deinitialize() noexcept { initialised_ = false; }
    void SetSampleRate(float fs) noexcept
    {
        fs_ = fs;
        stage_.DesignHighPass(Voicing::kHighPassHz, fs_);
        stage_.DesignToneLowPass(ToneHz(), fs_);
    }
    void SetMaxBufferSize(int n) noexcept { maxBlock_ = n; }
    void Reset() noexcept { stage_.Reset(); }
    void Process(const float* in, float* out, int n) noexcept { stage_.Process(in, out, n); }
    void AntiAliasing(bool on) noexcept { stage_.AntiAliasing(on); }

    // Knobs, x 0..1.
    void Gain(float x) noexcept { stage_.DriveDb(Voicing::kMaxDriveDb * x); }
    void Tone(float x) noexcept
    {
        if (x == tone_)
            return;
        tone_ = x;
        stage_.DesignToneLowPass(ToneHz(), fs_);
    }
    void Level(float x) noexcept { stage_.LevelKnob(x); }

private:
    float ToneHz() const noexcept { return Voicing::kToneLowHz + Voicing::kToneSpanHz * tone_; }

    bool initialised_ = false;
    float fs_ = 0.0f;
    int maxBlock_ = 0;
    float tone_ = 0.0f;
    HardClipDrive stage_;
};

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
