#pragma once
// Peak envelope follower: rises towards |input| with the attack time and falls with the
// release time; either time is how long the envelope takes to cover 90 % of a step.

namespace Vorn::Dorvek::TK {

class EnvelopeFollower {
public:
    void Initialize() noexcept {}
    void Deinitialize() noexcept {}
    void Reset() noexcept { envelope_ = 0.0f; }

    void SetSampleRate(float fs) noexcept;
    void AttackTime(float ms) noexcept;
    void ReleaseTime(float ms) noexcept;
    void GainAdjust(float dB) noexcept;

    float AttackCoefficient() const noexcept { return attackCoeff_; }
    float ReleaseCoefficient() const noexcept { return releaseCoeff_; }
    float Envelope() const noexcept { return envelope_; }

    void Process(const float* in, float* out, int n) noexcept;

private:
    float Coefficient(float ms) const noexcept;

    float sampleRate_ = 0.0f;
    float envelope_ = 0.0f;
    float attackMs_ = 1.0f;
    float releaseMs_ = 250.0f;
    float attackCoeff_ = 0.0f;
    float releaseCoeff_ = 0.0f;
    float gain_ = 1.0f;
};

} // namespace Vorn::Dorvek::TK
