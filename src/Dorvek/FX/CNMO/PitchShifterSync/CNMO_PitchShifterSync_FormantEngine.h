#pragma once
// Pitch-synchronous granular shifters that keep the formants: one analysis stage shared by
// any number of voices, each voice laying the grains at its own spacing. The caller tells
// the engine the input's period (SetFundLen) whenever it knows it. A semitone shift s sets
// the spacing factor 2^(-s/12); a formant shift s the analysis read ratio 2^(-s/12).
//
// Set-up (allocates): SetSampleRate and SetMaxBufferSize; the engine works once both are
// known. Per block: PutInput once, then GetOutput for each voice.

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_Grainer.h"
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_PSChannel.h"

#include <memory>
#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync {

class FormantEngineArray {
public:
    explicit FormantEngineArray(int voices);

    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void SetFundLen(float period) noexcept;
    void SetPitchShift(int voice, float semitones) noexcept;
    void SetFormantShift(float semitones) noexcept;
    void Reset() noexcept;

    void PutInput(const float* in, int n) noexcept;
    void GetOutput(int voice, float* out, int n) noexcept;

    int Voices() const noexcept { return static_cast<int>(factors_.size()); }

private:
    void Rebuild();
    bool Ready() const noexcept { return grainer_ != nullptr; }

    std::vector<std::unique_ptr<Impl::PSChannel>> channels_;
    std::unique_ptr<Impl::Grainer> grainer_;
    float period_ = 100.0f;
    std::vector<float> factors_;
    float formantRatio_ = 1.0f;
    float sampleRate_ = 0.0f;
    int maxBlock_ = 0;
};

// One voice of the above.
class FormantEngine {
public:
    FormantEngine() : array_(1) {}

    void SetSampleRate(float fs) { array_.SetSampleRate(fs); }
    void SetMaxBufferSize(int n) { array_.SetMaxBufferSize(n); }
    void SetFundLen(float period) noexcept { array_.SetFundLen(period); }
    void SetPitchShift(float semitones) noexcept { array_.SetPitchShift(0, semitones); }
    void SetFormantShift(float semitones) noexcept { array_.SetFormantShift(semitones); }
    void Reset() noexcept { array_.Reset(); }
    void Process(const float* in, float* out, int n) noexcept
    {
        array_.PutInput(in, n);
        array_.GetOutput(0, out, n);
    }

private:
    FormantEngineArray array_;
};

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync
