#pragma once
// Monophonic pitch detector for the vocal chain: a progressive autocorrelation that costs
// about the same in every audio block, with a pitched/unpitched decision from the
// periodicity and level of the last analysed frame.
//
// Set-up (owner detached): SetSampleRate, SetMaxBufferSize, SetDownSampling, SetMinHertz and
// SetMaxHertz (the lowest frequency creates the transforms), then Reset. Process does
// nothing until the transforms exist.

#include "Dorvek/TK/PitchDetector/TK_ACFCore.h"

namespace Vorn::Dorvek::TK::PitchDetector {

class Module {
public:
    void SetSampleRate(float fs);
    // Highest frequency sought: the shortest period.
    void SetMaxHertz(float hz);
    // Lowest frequency sought: two of its periods fit the analysis frame.
    void SetMinHertz(float hz);
    void SetMaxBufferSize(int n);
    // 1, 2 or 4.
    void SetDownSampling(int k);
    void UseLowLatency(bool on) noexcept { core_.UseLowLatencyFFTs(on); }
    void Reset() noexcept { core_.Reset(); }

    void SetReferenceA(float hz) noexcept { referenceA_ = hz; }
    float GetReferenceA() const noexcept { return referenceA_; }
    void SetPrdctyThre(float t) noexcept { periodicityThreshold_ = t; }
    void SetRMSThre(float t) noexcept { levelThreshold_ = t; }

    void Process(const float* x, int count) noexcept { core_.FeedPCM(x, count); }

    bool IsPitched() const noexcept;
    float GetPitchHz() const noexcept { return sampleRate_ / core_.GetFundLen(); }
    float GetPeriodicity() const noexcept { return core_.GetPeriodicity(); }
    float GetLevel() const noexcept { return core_.GetRMS(); }
    int GetLatencySamples() const noexcept { return core_.GetLatency(); }
    // A new estimate arrives once per this many decimated samples.
    int GetEstRateSamples() const noexcept { return core_.GetStep(); }

private:
    void ApplyMaxHertz();
    void ApplyMinHertz();

    float sampleRate_ = 0.0f;
    Impl::ACF_Core core_;
    float referenceA_ = 440.0f;
    float periodicityThreshold_ = 0.9f;
    float levelThreshold_ = 0.5f;
    float maxHertz_ = 0.0f;
    float minHertz_ = 0.0f;
};

} // namespace Vorn::Dorvek::TK::PitchDetector
