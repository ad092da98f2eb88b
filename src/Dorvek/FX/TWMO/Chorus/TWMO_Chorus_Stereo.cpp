#include "Dorvek/FX/TWMO/Chorus/TWMO_Chorus_Stereo.h"

#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::Chorus {

namespace {

// The sine table runs over one whole cycle and repeats its first point at the end, so
// the phase wrap from just below 1 back to −1 lands where the cycle started: without
// the closing point the last segment would never come back to 0 and the delay would
// jump once per period, a click in the wet path.
constexpr unsigned kSinePoints = 32;
constexpr float kTrim = 1.2589254f; // +2 dB
constexpr int kChunk = 32;

} // namespace

Stereo::~Stereo()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Stereo::Initialize()
{
    left_.Initialize(1);
    right_.Initialize(1);
    const float triangle[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    triangle_.Initialize(triangle, 5, -1.0f, 1.0f, 0.0f, 0.0f);
    float sine[kSinePoints + 1];
    for (unsigned i = 0; i <= kSinePoints; ++i)
        sine[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSinePoints));
    sine[kSinePoints] = sine[0];
    sine_.Initialize(sine, kSinePoints + 1, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Stereo::Deinitialize()
{
    left_.Deinitialize();
    right_.Deinitialize();
    triangle_.Deinitialize();
    sine_.Deinitialize();
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    const int length = static_cast<int>(0.02f * fs) + 1; // 20 ms
    left_.Initialize(length);
    right_.Initialize(length);
    UpdateModulation();
}

void Stereo::Reset() noexcept
{
    left_.Reset();
    right_.Reset();
    counter_ = 0;
}

void Stereo::Rate(float x) noexcept
{
    rate_ = 8.6f * x * x + 0.1f;
    UpdateModulation();
}

void Stereo::Depth(float x) noexcept
{
    depthMs_ = 8.0f * x;
    UpdateModulation();
}

void Stereo::UpdateModulation() noexcept
{
    const float fs = life_.SampleRate();
    increment_ = rate_ / fs;
    // Faster sweeps get proportionally less depth, so the pitch wobble stays moderate.
    depthSamples_ = fs * 0.001f * (rate_ > 1.0f ? depthMs_ / rate_ : depthMs_) * 0.5f;
    baseDelay_ = 0.012f * fs;
}

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    const TK::LinearInterpCurve& curve = lfo_ == kSine ? sine_ : triangle_;
    const float wet = wet_, dry = 1.0f - wet_;
    const float base = baseDelay_, depth = depthSamples_, increment = increment_;
    int counter = counter_;
    float delayL[kChunk], delayR[kChunk], wetL[kChunk], wetR[kChunk];
    for (int start = 0; start < n; start += kChunk) {
        const int m = n - start < kChunk ? n - start : kChunk;
        for (int i = 0; i < m; ++i) {
            float p = increment * static_cast<float>(counter);
            if (p >= 1.0f) {
                counter = 0;
                p = -1.0f;
            } else {
                ++counter;
                p = 2.0f * p - 1.0f;
            }
            const float h = curve.Lookup(p);
            delayL[i] = base + depth * (h + 1.0f);
            delayR[i] = base + depth * (1.0f - h);
        }
        const float* inL = in[0] + start;
        const float* inR = in[1] + start;
        left_.Process(inL, delayL, wetL, m);
        right_.Process(inR, delayR, wetR, m);
        float* outL = out[0] + start;
        float* outR = out[1] + start;
        for (int i = 0; i < m; ++i) {
            outL[i] = kTrim * (wet * wetL[i] + dry * inL[i]);
            outR[i] = kTrim * (wet * wetR[i] + dry * inR[i]);
        }
    }
    counter_ = counter;
}

} // namespace Vorn::Dorvek::FX::TWMO::Chorus
