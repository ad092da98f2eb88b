#pragma once
// Low-frequency oscillators. The four shapes share one phase accumulator: the phase runs
// from 0 by rate/fs per sample, every phase up to and including 1 is output, and a phase
// above 1 restarts at exactly 0 (so one cycle lasts ⌊1/increment⌋ + 1 samples). Outputs
// lie in [−1, 1]. LFOLinearInterp steps through a one-cycle table, one step per call.

#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::TK {

namespace Impl {

class LfoPhase {
public:
    void SetSampleRate(float fs) noexcept;
    void Rate(float hz) noexcept;
    void Phase(float p) noexcept;
    float Phase() const noexcept { return phase_; }
    void Reset() noexcept { phase_ = 0.0f; }

protected:
    // The phase for this sample; then the phase moves on.
    float NextPhase() noexcept
    {
        if (phase_ > 1.0f)
            phase_ = 0.0f;
        const float p = phase_;
        phase_ += increment_;
        return p;
    }

private:
    void UpdateIncrement() noexcept;

    float sampleRate_ = 0.0f;
    float rate_ = 0.0f;
    float phase_ = 0.0f;
    float increment_ = 0.0f;
};

} // namespace Impl

// −1 at phase 0 and 1, +1 at 0.5.
class LfoTriangle : public Impl::LfoPhase {
public:
    void Process(float* out, int n) noexcept;
};

// 2·phase − 1.
class LfoSaw : public Impl::LfoPhase {
public:
    void Process(float* out, int n) noexcept;
};

// +1 above the threshold (0.5), else −1.
class LfoSquare : public Impl::LfoPhase {
public:
    void Process(float* out, int n) noexcept;

private:
    float threshold_ = 0.5f;
};

// One sine cycle tabulated in n points. Outputs 0 until initialised.
class LfoSine : public Impl::LfoPhase {
public:
    void Initialize(int n);
    void Deinitialize();
    bool IsInitialized() const noexcept { return initialised_; }
    void Process(float* out, int n) noexcept;

private:
    LinearInterpCurve curve_;
    bool initialised_ = false;
};

// A table oscillator: the owner loads one cycle of the wave over x in [0, 1] through the
// curve's own Initialize, sets the period in calls with Length, and calls Process once per
// sample. With the half-period offset the wave starts half a cycle in.
class LFOLinearInterp : public LinearInterpCurve {
public:
    void Length(int n) noexcept;
    int GetLength() const noexcept { return length_; }
    void HalfPeriodOffset(bool on) noexcept { halfPeriod_ = on; }
    void Reset() noexcept { position_ = 0; }

    float Process() noexcept
    {
        const int length = length_ > 0 ? length_ : 1;
        const int at = halfPeriod_ ? (position_ + length / 2) % length : position_;
        position_ = (position_ + 1) % length;
        return Lookup(static_cast<float>(at) / static_cast<float>(length));
    }

private:
    int length_ = 0;
    int position_ = 0;
    bool halfPeriod_ = false;
};

} // namespace Vorn::Dorvek::TK
