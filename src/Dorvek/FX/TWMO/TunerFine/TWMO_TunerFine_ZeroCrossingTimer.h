#pragma once
// Times the zero crossings (both directions) of the band-passed signal with linear
// interpolation between samples. Three successive crossings span one period; each new one
// yields a frequency and its deviation in cents from the target. Crossing times are kept
// relative to a running offset that restarts at every measurement, so they stay small.

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

class ZeroCrossingTimer {
public:
    static constexpr float kNoMeasurementCents = -1.1f;

    // Forgets the crossings (the next block starts a new count); the last measurement stays.
    void Restart() noexcept;
    // Restart, and forget the measurement too.
    void Reset() noexcept;

    // Times the crossings of x, continuing from the previous block, and replaces every
    // sample with the latest deviation in hundreds of cents, clamped to [-1, 1].
    // Returns true when at least one new measurement was made.
    bool Process(float* x, int n, float sampleRate, float targetHz) noexcept;

    float DeviationCents() const noexcept { return deviationCents_; }
    float FrequencyHz() const noexcept { return frequencyHz_; }

private:
    bool AddCrossing(float time, float sampleRate, float targetHz) noexcept;

    float times_[3] = {};
    int count_ = 0;
    // Time of the first pair's earlier sample (the previous block's last one); -1 after a
    // restart makes times count from the start of the next block.
    int offset_ = -1;
    float previousSample_ = 0.0f;
    float deviationCents_ = kNoMeasurementCents;
    float frequencyHz_ = 0.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine
