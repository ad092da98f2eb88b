/*
 * Limits two channels with one shared gain, so the balance between them is kept. Process works in
 * chunks of 32 samples on stack buffers: it takes the larger driven magnitude of each pair, runs
 * the detector over the chunk, then derives a gain per sample and applies it to both sides. Gain
 * and meter are carried in locals and published once at the end of the block.
 */
#include "Dorvek/FX/TWMO/Limiter/TWMO_Limiter_Stereo.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Limiter {

namespace {
constexpr float kThreshold = 0.89125094f; // −1 dB
constexpr int kChunk = 32;

float Clamp1(float x) noexcept { return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x); }
} // namespace

Stereo::~Stereo()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Stereo::Initialize() noexcept
{
    detector_.Initialize();
    detector_.AttackTime(0.05f);
    detector_.ReleaseTime(150.0f);
    life_.Initialized();
}

void Stereo::Deinitialize() noexcept
{
    detector_.Deinitialize();
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs) noexcept
{
    // life_ takes the rate first, because UpdateMeterDecay reads it from there.
    life_.SetSampleRate(fs);
    detector_.SetSampleRate(fs);
    UpdateMeterDecay();
}

void Stereo::SetMaxBufferSize(int n) noexcept
{
    life_.SetBlockLimit(n);
    UpdateMeterDecay();
}

// Rate and block limit both enter the result, so both setters call this. 512 samples at 44.1 kHz
// give 0.1^(512/13230), about 0.915 per block; without a valid rate the factor is 1 and the meter
// does not fall.
void Stereo::UpdateMeterDecay() noexcept
{
    // Applied once per block, so a block of the maximum size is the time step.
    meterDecay_ = life_.SampleRate() > 0.0f
                      ? std::pow(0.1f, static_cast<float>(life_.BlockLimit()) / (0.3f * life_.SampleRate()))
                      : 1.0f;
}

void Stereo::Reset() noexcept
{
    currentGain_.store(1.0f, std::memory_order_relaxed);
    meter_.store(0.0f, std::memory_order_relaxed);
}

void Stereo::Limit(float dB) noexcept { inputGain_ = std::pow(10.0f, dB / 20.0f); }

void Stereo::Level(float dB) noexcept { outputGain_ = std::pow(10.0f, dB / 20.0f); }

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    const float inputGain = inputGain_, outputGain = outputGain_;
    float meter = meter_.load(std::memory_order_relaxed) * meterDecay_;
    float gain = CurrentGain();
    float louder[kChunk], level[kChunk];
    for (int start = 0; start < n; start += kChunk) {
        // The last chunk may be shorter: 70 samples run as 32, 32 and 6.
        const int m = n - start < kChunk ? n - start : kChunk;
        const float* inL = in[0] + start;
        const float* inR = in[1] + start;
        // The louder channel by magnitude: a negative peak on one side counts as much
        // as a positive one.
        for (int i = 0; i < m; ++i)
            louder[i] = std::fmax(std::fabs(inL[i] * inputGain), std::fabs(inR[i] * inputGain));
        detector_.Process(louder, level, m);
        float* outL = out[0] + start;
        float* outR = out[1] + start;
        for (int i = 0; i < m; ++i) {
            // Overwritten for each sample, so the value published at the end is the last sample's;
            // an empty block republishes the old one.
            gain = level[i] > kThreshold ? kThreshold / level[i] : 1.0f;
            const float g = inputGain * gain * outputGain;
            // Both inputs are read before either output is stored, so the channels can be
            // processed in place.
            const float l = Clamp1(inL[i] * g);
            const float r = Clamp1(inR[i] * g);
            outL[i] = l;
            outR[i] = r;
            meter = std::fmax(meter, std::fabs(l + r));
        }
    }
    currentGain_.store(gain, std::memory_order_relaxed);
    meter_.store(meter, std::memory_order_relaxed);
}

} // namespace Vorn::Dorvek::FX::TWMO::Limiter
