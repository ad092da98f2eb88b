#pragma once
// Wah pedal: a resonant low-pass (Q 4) followed by a gentle high-pass, both picked from
// 64 precomputed sets between 300 Hz (heel) and 1500 Hz (toe). Pedal moves glide sample by
// sample across the next block; in auto mode the playing's envelope pushes the pedal
// towards the toe.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <array>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::Wah {

class Module {
public:
    static constexpr int kSets = 64;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    // Clears both sections and the envelope; the pedal stands at its target (no glide
    // from a position left over from before).
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Pedal position, 0 heel to 1 toe; positions outside use the end sets.
    void Wah(float position) noexcept { target_ = position; }
    void Auto(bool on) noexcept { auto_ = on; }

private:
    using CoefficientSet = std::array<float, 5>;

    void PrepareCoeffs();
    void LoadPair(float position) noexcept;

    AmpCommon::ModelLifecycle life_;
    float applied_ = 0.5f;
    float target_ = 0.5f;
    bool auto_ = false;
    float resonance_ = 1.0f; // Q = 4·resonance
    TK::EnvelopeFollower follower_;
    TK::Filter::FilterOrder2 lowPass_;
    TK::Filter::FilterOrder2 highPass_;
    std::vector<CoefficientSet> lowPassSets_;
    std::vector<CoefficientSet> highPassSets_;
    std::vector<float> envelope_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Wah
