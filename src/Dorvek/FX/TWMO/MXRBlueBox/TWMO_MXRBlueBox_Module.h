#pragma once
// Octave divider: a Schmitt trigger squares the filtered input, two toggle stages divide
// it by two and by four, and the envelope of the input, through an amplitude law, sets the
// level of both squares. The blend mixes the square at the played pitch with the one two
// octaves down at equal power.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>
#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::MXRBlueBox {

// The amplitude law over envelope values 0 … 81 (721 points).
const std::array<float, 721>& gcClip1Table();

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Level(float x) noexcept;
    void Blend(float x) noexcept;

    float BlendGain() const noexcept { return blendGain_; }

private:
    void UpdateLevelHighPass() noexcept;
    void ProcessChunk(const float* in, float* out, int n) noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(lowPass1k_, follower_); }

    AmpCommon::ModelLifecycle life_;
    float blendKnob_ = 0.5f;
    float blendGain_ = 0.65f;
    float levelKnob_ = 0.5f;
    float levelCubed_ = 0.125f;
    float inputGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON highPass10_;
    TK::Filter::FilterOrder2_NEON lowPass1k_;
    TK::Filter::FilterOrder1_NEON shelf_;
    TK::Filter::FilterOrder1_NEON outputLowPass_;
    TK::LinearInterpCurve amplitude_;
    TK::Filter::FilterOrder1_NEON levelHighPass_;
    float outputGain_ = 1.0f;
    TK::EnvelopeFollower follower_;
    std::vector<float> trigger_; // S per sample
    std::vector<float> envelope_;
    std::vector<float> half_;    // H per sample
    std::vector<float> quarter_; // Q per sample
    float s_ = 0.0f;
    float previousInput_ = 0.0f;
    float h_ = 0.0f;
    float q_ = 0.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::MXRBlueBox
