#pragma once
// Wah with an optional distortion stage: the resonance follows five measured curves over
// the pedal travel (1 heel … 10 toe), tabulated as 81 peaking and low-pass sets when the
// sample rate is set. An auto mode lets the input's envelope move the pedal towards the heel.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/WahCommon/TWMO_WahCommon_PedalGlide.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::DunlopCW {

class Module {
public:
    static constexpr int kSets = 81;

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
    void Wah(float position) noexcept;
    void Auto(bool on) noexcept { auto_ = on; }
    void Distortion(float x) noexcept
    {
        distortionKnob_ = x;
        distortionGain_ = x * x * x * x;
    }
    void Volume(float x) noexcept;
    void DistOn(bool on) noexcept;

    // The set a pedal position selects (positions below the heel use the heel set).
    static int SetIndex(float position) noexcept;
    // The distortion stage up to its clip (low cut, drive, gain, clip to -3 … 3.6), in place.
    void DriveAndClip(float* io, int n) noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float TargetPosition() const noexcept { return m_.targetPosition_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateWahFilters() noexcept;
    void UpdateWahFiltersTweak() noexcept;
    void LoadSets(int index) noexcept;

    AmpCommon::ModelLifecycle life_;
    bool distortionOn_ = false;
    float inputGain_ = 1.0f;
    float outputGain_ = 1.0f;
    float distortionKnob_ = 1.0f;
    TK::Filter::FilterOrder1_NEON driveLowPass_;
    TK::Filter::FilterOrder1_NEON lowCut_;
    float distortionGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON highPass15_;
    TK::Filter::FilterOrder1_NEON lowPass500_;
    float volumeKnob_ = 0.5f;
    float volumeGain_ = 0.125f;
    float targetPosition_ = 1.0f;
    float appliedPosition_ = 1.0f;
    bool auto_ = false;
    TK::EnvelopeFollower follower_;
    TK::LinearInterpCurve peakingFreq_;
    TK::LinearInterpCurve peakingBandwidth_;
    TK::LinearInterpCurve peakingGain_;
    TK::LinearInterpCurve lowPassFreq_;
    TK::LinearInterpCurve lowPassGain_;
    TK::Filter::FilterOrder2_NEON wahPeak_;
    TK::Filter::FilterOrder1_NEON wahLowPass_;
    std::array<WahCommon::BiquadSet, kSets> peakingSets_{};
    std::array<WahCommon::FirstOrderSet, kSets> lowPassSets_{};
    std::vector<float> envelope_;
    TK::Filter::FilterOrder1_NEON voicingHighPass_;
    TK::Filter::FilterOrder2_NEON dip7k_;
    TK::Filter::FilterOrder2_NEON peak3k2_;
    TK::Filter::FilterOrder1_NEON lowPass7k_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DunlopCW
