#pragma once
// Phaser: four photocell all-pass stages mixed with the dry signal. A raised-cosine LFO
// picks one of 67 precomputed coefficient sets once per 64-sample frame, so the sweep
// never designs a filter while playing. The rate follows the knob or, in sync mode, one
// LFO period per note value of the current tempo (never slower than 0.1 Hz).

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/StompKit/CounterLfo.h"
#include "Dorvek/FX/TWMO/StompKit/PhotoAllPass.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_BPM.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::Phaser {

class Module {
public:
    static constexpr int kSets = 67;
    static constexpr int kFrame = 64;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    // Back to the state after SetSampleRate: LFO and control frame restarted, stages cleared
    // and passing the signal until the first frame loads a set.
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knob x 0..1: 0.1 to 7 Hz.
    void Speed(float x) noexcept;
    // Tempo and note value for sync mode; a tempo that is not positive keeps the rate in force.
    void Speed(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept;
    void BPMSync(bool on) noexcept;

private:
    using CoefficientSet = std::array<float, StompKit::kPhotoStages>;

    void UpdateIncrement() noexcept;
    void CalcFilterCoeffs();
    void LoadSet(int index) noexcept;

    AmpCommon::ModelLifecycle life_;
    float speedKnob_ = 0.1f;
    float tempo_ = 0.0f;
    TK::BPM::TimeDivision division_ = TK::BPM::kEighth;
    TK::BPM::Tuplet tuplet_ = TK::BPM::kStraight;
    bool sync_ = false;
    float rate_ = 0.1f; // the rate in force, Hz
    StompKit::CounterLfo lfo_;
    int framePosition_ = 0;
    std::vector<CoefficientSet> sets_;
    TK::Filter::FilterOrder1 stages_[StompKit::kPhotoStages];
    std::vector<float> wet_;
    TK::LinearInterpCurve raisedCosine_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Phaser
