#pragma once
// Two-channel chorus: one LFO moves the left and right delays in opposite directions
// around a 12 ms base delay; the wet share is mixed with the dry signal and trimmed by
// +2 dB.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_DelayLineLinearInterp.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWMO::Chorus {

class Stereo {
public:
    enum LFOID : int { kTriangle = 0, kSine = 1 };

    Stereo() = default;
    ~Stereo();
    Stereo(const Stereo&) = delete;
    Stereo& operator=(const Stereo&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    // Channel 0 left, 1 right; out may equal in.
    void Process(const float** in, float** out, int n) noexcept;

    // 0 … 1: 0.1 … 8.7 Hz along a square law.
    void Rate(float x) noexcept;
    // 0 … 1: 0 … 8 ms of sweep.
    void Depth(float x) noexcept;
    // The wet share is half the argument.
    void Level(float x) noexcept { wet_ = 0.5f * x; }
    void LFO(LFOID id) noexcept { lfo_ = id; }

private:
    void UpdateModulation() noexcept;

    AmpCommon::ModelLifecycle life_{44100.0f};
    float rate_ = 0.1f;
    float depthMs_ = 0.0f;
    float wet_ = 0.0f;
    int counter_ = 0;
    float increment_ = 0.0f;
    float depthSamples_ = 0.0f;
    float baseDelay_ = 0.0f;
    LFOID lfo_ = kTriangle;
    TK::LinearInterpCurve triangle_;
    TK::LinearInterpCurve sine_;
    TK::DelayLineLinearInterp left_;
    TK::DelayLineLinearInterp right_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Chorus
