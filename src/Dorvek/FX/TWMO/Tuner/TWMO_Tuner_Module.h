#pragma once
// The chain's basic tuner: measures the period of the instrument by timing upward zero
// crossings of a four-times oversampled, low-passed copy of the input, checks the
// measurement against recent ones, smooths it with a median and, when asked, names the
// note, octave and cents for the display. Analysis only: it never touches the audio.
//
// Each crossing is timed between the two samples around it (where the line through them
// crosses zero), not at the first sample past it: counted in whole oversampled samples, a
// period of E6 (33 input samples) is read to a 134th, and a 1.3 kHz note wanders by a cent.
//
// Process runs on the audio thread; Detected, GetFreq and GetPeriod may be called from the
// interface thread at the same time (every value they share is one atomic word).

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_NoteFreq.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::Tuner {

using NoteID = TK::NoteFreq::NoteID;

class Module {
public:
    // Period unit: 1/1024 of an input sample, fine enough for a tenth of a cent at 1.3 kHz.
    static constexpr int kPeriodUnitsPerSample = 1024;

    Module() noexcept = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    // Clears the low-pass history only: histories, counters and the reading survive.
    void Reset() noexcept;
    void Process(const float* in, int n) noexcept;

    void Threshold(float dB) noexcept;      // the gate opens above this level
    void ThresholdClose(float dB) noexcept; // and closes below this one
    // How many of the last five measurements a new one must agree with to be accepted.
    void FilterAgreement(unsigned k) noexcept;
    void RefreshRate(float perSecond) noexcept;     // non-positive rates are ignored
    void DetectionHoldTime(float seconds) noexcept; // negative times count as 0
    void ReferenceA(float hz) noexcept;             // non-positive or non-finite: ignored

    // Refreshes the reported frequency when more than fs/refresh-rate samples have passed,
    // then names it against the reference. False when nothing is detected or the
    // frequency lies outside the note table (A0 to G#8 at the reference).
    bool Detected(NoteID& note, int& octave, float& cents) const noexcept;
    // The last reported frequency in Hz, not scaled by the reference.
    float GetFreq() const noexcept { return reportedHz_.load(std::memory_order_relaxed); }
    // The detected period in 1/32 of a sample; 0 when nothing is detected.
    int GetPeriod() const noexcept { return period_.load(std::memory_order_relaxed); }

private:
    static constexpr int kIntervals = 8;
    static constexpr int kHistory = 5;
    static constexpr int kOversampling = 4;
    static constexpr int kAnalysisTolerancePerMille = 12;
    static constexpr int kHistoryTolerancePerMille = 2;

    void DesignLowPass() noexcept;
    void ProcessChunk(const float* in, int n) noexcept;
    void GateAndOversample(const float* in, int n) noexcept;
    void CountIntervals(int count) noexcept;
    void Analyse() noexcept;
    void Accept(int period) noexcept;

    AmpCommon::ModelLifecycle life_;

    std::atomic<int32_t> period_{0};
    int completedIntervals_ = 0;
    int agreementWrite_ = 0;
    int resultWrite_ = 0;
    bool previousNonNegative_ = false;
    float previous_ = 0.0f;     // the last filtered value
    int32_t sinceCrossing_ = 0; // from the last crossing to the last filtered value, in period units

    std::atomic<unsigned> agreementRequired_{1};
    std::atomic<float> openThreshold_{1.0e-2f};  // -40 dB
    std::atomic<float> closeThreshold_{1.0e-3f}; // -60 dB
    std::atomic<float> referenceA_{440.0f};
    mutable std::atomic<float> reportedHz_{0.0f};
    mutable std::atomic<int32_t> samplesSinceRefresh_{0};
    std::atomic<float> refreshRate_{3.0f};
    std::atomic<float> holdSeconds_{1.0f};

    bool gateOpen_ = false;
    uint32_t samplesSinceGateClosed_ = 0;

    int intervals_[kIntervals] = {};
    int agreementHistory_[kHistory] = {};
    int resultHistory_[kHistory] = {};

    std::vector<float> oversampled_;
    TK::Filter::FilterOrder2_NEON lowPass_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Tuner
