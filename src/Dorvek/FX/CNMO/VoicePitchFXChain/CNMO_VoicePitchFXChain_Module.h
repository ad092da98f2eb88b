#pragma once
// The one vocal processor the chain engine shares among its vocal stomps. It follows the
// pitch of a monophonic voice and makes from it a corrected lead, a pitch- and
// formant-shifted lead, a doubled voice or three harmony voices, depending on which effect
// types its slots hold. The engine places a stomp's type in the slot of its section; the
// combination rule refuses what cannot run together.
//
// Set-up (allocates; chain lock held or audio stopped): Initialize, SetSampleRate,
// SetMaxBufferSize. Process handles at most the largest block; callers cut longer blocks.

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_FormantEngine.h"
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_NonFormantEngine.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_AllowedCombi.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_AutoTunerLogic.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_HarmonizerLogic.h"
#include "Dorvek/TK/PitchDetector/TK_PitchDetector.h"
#include "Dorvek/TK/TK_DelayLineXFaded.h"

#include <atomic>
#include <vector>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class Module {
public:
    static constexpr int kBackVoices = 3;
    static constexpr float kDetectorMinHz = 109.0f;
    static constexpr float kDetectorMaxHz = 1800.0f;

    Module();

    void Initialize() noexcept;
    void Deinitialize() noexcept;
    void Reset() noexcept;
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    int MaxBufferSize() const noexcept { return maxBlock_; }

    void Process(const float* in, float* out, int n) noexcept;
    void Process(const float* in, float** out, int n) noexcept;

    // Stores type in slot when the combination allows it; otherwise prints the refusal,
    // changes nothing and returns false.
    bool SelectEffectInSlot(int slot, FXType type) noexcept;
    FXType EffectInSlot(int slot) const noexcept { return combi_.Get(slot); }
    bool Enabled(FXType type) const noexcept { return enabled_[type] != 0; }

    void SetKey(AutoTunerDefines::Key key) noexcept;
    void SetScale(AutoTunerDefines::Scale scale) noexcept;
    void SetTracking(float ms) noexcept { autoTuner_.SetTracking(ms); }
    void SetAccuracy(float accuracy) noexcept { autoTuner_.SetAccuracy(accuracy); }
    void SetPitchShift(float semitones) noexcept;
    void SetFormantShift(float semitones) noexcept;
    void SetVoiceLevel(int voice, float level) noexcept;
    void SetVoicePan(int voice, float pan) noexcept;
    void SetVoiceInterval(int voice, int steps) noexcept;
    void SetVoiceDelay(int voice, float ms) noexcept;
    void VoiceEnable(int voice, bool on) noexcept;
    void SetDryEff(float x) noexcept;
    // Lowest pitch the detector looks for (allocates: set-up only).
    void SetDetectorMinHz(float hz);
    float DetectorMinHz() const noexcept { return detectorMinHz_; }

    float GetCorrectionCents() const noexcept;
    // Correction of the last block in semitones and the pitch it was computed from (0 when
    // the last block had none): what the interface and the tests read.
    float LastCorrectionSemitones() const noexcept { return lastCorrection_.load(std::memory_order_relaxed); }
    float LastDetectedHz() const noexcept { return lastPitchHz_.load(std::memory_order_relaxed); }
    // Samples the lead voice lags the input when it comes through a shifter.
    int LatencySamples() const noexcept { return inputDelay_.GetDelaySamples(); }

private:
    enum Fade : int { kFadeOn = 0, kFadeOff = 1, kFadeOut = 2, kFadeIn = 3 };
    struct BackVoice {
        int interval = 0;
        float level = 0.5f, pan = 0.5f;
        float mono = 0.0f, left = 0.0f, right = 0.0f;
        float fade = 1.0f;
        int fadeState = kFadeOn;
    };

    void Render(const float* in, float* left, float* right, int n) noexcept;
    void ResetFxForCombination() noexcept;
    void ConfigureWhenReady();
    void RecalcGains(BackVoice& v) noexcept;
    void BackVoicesFadeUpdate(int n) noexcept;
    bool On(FXType type) const noexcept { return enabled_[type] != 0; }

    AutoTunerLogic autoTuner_;
    TK::PitchDetector::Module detector_;
    TK::DelayLineXFaded inputDelay_;
    unsigned char enabled_[kFXTypeCount] = {1, 0, 0, 0, 0};
    AllowedCombi combi_;
    float sampleRate_ = 0.0f;
    int maxBlock_ = 0;
    HarmonizerLogic harmonizer_;
    PitchShifterSync::NonFormantEngine nonFormant_;
    PitchShifterSync::FormantEngineArray formant_{4};
    std::vector<float> aligned_, lead_, correction_, back_[kBackVoices];
    float pitchShift_ = 0.0f;
    float doublerShifts_[kBackVoices] = {-12.0f, 0.0f, 12.0f};
    TK::DelayLineXFaded voiceDelays_[kBackVoices];
    BackVoice voices_[kBackVoices];
    bool formantShiftActive_ = false;
    bool pitchShiftActive_ = false;
    float formantShift_ = 0.0f;
    float dryGain_ = 0.8f, effGain_ = 0.2f;
    float fadeTimeMs_ = 50.0f;
    float fadeStep_ = 0.0f;
    float latencyFactor_ = 1.0f;
    // The correction readout's 4 Hz low-pass runs in double precision: at so low a corner a
    // single-precision section's gain at DC is far from 1.
    struct Smoother {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        void Design(double fc, double q, double fs) noexcept;
        void Reset() noexcept { x1 = x2 = y1 = y2 = 0.0; }
        void Process(float* io, int n) noexcept;
    } smoother_;
    float detectorMinHz_ = kDetectorMinHz;
    std::atomic<float> correctionReadout_{0.0f};
    std::atomic<float> lastCorrection_{0.0f};
    std::atomic<float> lastPitchHz_{0.0f};
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
