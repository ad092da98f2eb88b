/*
 * Applies one shared gain to both channels, chunk by chunk: the mid signal goes through detector_,
 * and each level it returns sets the gain of that frame. Threshold and make-up arrive in decibels
 * and are kept as linear factors.
 */
#include "Dorvek/FX/TWMO/Compressor/TWMO_Compressor_Stereo.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Compressor {

namespace {
constexpr int kChunk = 32;
}

Stereo::~Stereo()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Stereo::Initialize() noexcept
{
    detector_.Initialize();
    life_.Initialized();
}

void Stereo::Deinitialize() noexcept
{
    detector_.Deinitialize();
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    detector_.SetSampleRate(fs);
}

void Stereo::Threshold(float dB) noexcept { threshold_ = std::pow(10.0f, dB / 20.0f); }

void Stereo::MakeUpGain(float dB) noexcept { makeUp_ = std::pow(10.0f, dB / 20.0f); }

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    const float threshold = threshold_, c = amount_, makeUp = makeUp_;
    // Starts from the stored gain, so an empty block leaves the meter value as it was.
    float gain = CurrentGain();
    float mid[kChunk], level[kChunk];
    for (int start = 0; start < n; start += kChunk) {
        const int m = n - start < kChunk ? n - start : kChunk;
        const float* inL = in[0] + start;
        const float* inR = in[1] + start;
        // The chunk's mid is taken before its outputs are written, so out may equal in.
        for (int i = 0; i < m; ++i)
            mid[i] = 0.5f * (inL[i] + inR[i]);
        detector_.Process(mid, level, m);
        float* outL = out[0] + start;
        float* outR = out[1] + start;
        for (int i = 0; i < m; ++i) {
            // Threshold 0.1, level 0.4 and c 0.5 give 0.5 + 0.5 × 0.1 / 0.4 = 0.625.
            gain = level[i] > threshold ? (1.0f - c) + c * threshold / level[i] : 1.0f;
            const float g = gain * makeUp;
            outL[i] = inL[i] * g;
            outR[i] = inR[i] * g;
        }
    }
    currentGain_.store(gain, std::memory_order_relaxed);
}

} // namespace Vorn::Dorvek::FX::TWMO::Compressor
