/*
 * Works sample by sample on two paths from one input: the sign of the tracking filter's output
 * drives the flip-flop, and the envelope sets how far its ±1 swings. The last sign and the
 * flip-flop are members, so the square wave runs on unbroken from block to block. SetSampleRate
 * has to come before Process, since it designs both low-passes and times the follower.
 */
#include "Dorvek/FX/TWMO/Octaver/Octaver.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

namespace Vorn::Dorvek::FX::TWMO::Octaver {

namespace {
// Linear for negative input, compressed for positive input.
constexpr float kClipperTable[9] = {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.35f, 0.59f, 0.81f, 1.0f};
} // namespace

void Module::Initialize()
{
    follower_.Initialize();
    outputCurve_.Deinitialize();
    outputCurve_.Initialize(kClipperTable, 9, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    outputCurve_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
    follower_.AttackTime(0.1f);
    follower_.ReleaseTime(50.0f);
    float b[3], a[2];
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, 80.0f, 0.8f, life_.SampleRate());
    tracking_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, 100.0f, 0.7f, life_.SampleRate());
    smoothing_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Reset() noexcept
{
    tracking_.Reset();
    smoothing_.Reset();
    follower_.Reset();
    wasPositive_ = false;
    flipFlop_ = 1.0f;
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        float u;
        tracking_.Process(&x, &u, 1);
        const bool positive = u > 0.0f;
        // Two rising crossings make one full cycle of the square: a 110 Hz note toggles it 110
        // times a second, which gives 55 Hz.
        if (positive && !wasPositive_)
            flipFlop_ = -flipFlop_;
        wasPositive_ = positive;
        float envelope; // envelope of the dry input times the follower's gain adjust
        follower_.Process(&x, &envelope, 1);
        const float square = flipFlop_ * envelope;
        float v;
        smoothing_.Process(&square, &v, 1);
        // The input was copied to x before this write, so in and out may be the same buffer. A v
        // of 0.5 comes out of the curve as 0.59, while −0.5 stays −0.5.
        out[i] = outputCurve_.Lookup(v) * octaveGain_ + x * dryGain_;
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::Octaver

TONEWELL_REGISTER_STOMP(5, Vorn::Dorvek::FX::TWMO::Octaver::Module)
