/*
 * Smooths the rectified input with a one-pole filter and scales the result; the setters cache one
 * coefficient per direction, so Process needs no power function.
 */
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <cmath>

namespace Vorn::Dorvek::TK {

// 0.1^(1000/(fs·t)): the share of a step left after t ms is a tenth.
float EnvelopeFollower::Coefficient(float ms) const noexcept
{
    static const float tenth = std::pow(10.0f, -1.0f);
    // The negated tests also catch NaN; a coefficient of 0 makes the envelope follow |input| at
    // once.
    if (!(ms > 0.0f) || !(sampleRate_ > 0.0f))
        return 0.0f;
    return std::pow(tenth, 1000.0f / (sampleRate_ * ms));
}

void EnvelopeFollower::SetSampleRate(float fs) noexcept
{
    sampleRate_ = fs;
    attackCoeff_ = Coefficient(attackMs_);
    releaseCoeff_ = Coefficient(releaseMs_);
}

void EnvelopeFollower::AttackTime(float ms) noexcept
{
    attackMs_ = ms;
    attackCoeff_ = Coefficient(ms);
}

void EnvelopeFollower::ReleaseTime(float ms) noexcept
{
    releaseMs_ = ms;
    releaseCoeff_ = Coefficient(ms);
}

void EnvelopeFollower::GainAdjust(float dB) noexcept { gain_ = std::pow(10.0f, dB / 20.0f); }

void EnvelopeFollower::Process(const float* in, float* out, int n) noexcept
{
    float env = envelope_;
    const float attack = attackCoeff_, release = releaseCoeff_, gain = gain_;
    for (int i = 0; i < n; ++i) {
        const float a = std::fabs(in[i]);
        // From env 1 with input 0 and a release coefficient of 0.9, the next value is 0 + 1 · 0.9
        // = 0.9.
        env = a + (env - a) * (env <= a ? attack : release);
        out[i] = env * gain;
    }
    envelope_ = env;
}

} // namespace Vorn::Dorvek::TK
