/*
 * Scales a block by a gain and, while the meter is on, tracks the output's peak with an
 * exponential fall. Control calls publish gain, decay and meter switch through relaxed atomics,
 * which is enough because each value stands alone. Process loads them once per block, so a change
 * takes effect at a block boundary.
 */
#include "Dorvek/FX/TWMO/LevelAdjust/TWMO_LevelAdjust_Module.h"

#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"
#include "Platform/VectorMath/VectorMath.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::LevelAdjust {

namespace {
// The held peak falls by this factor (20 dB) over the meter's fall time.
const float gcAttenuation = TK::Utils::dB2Linear(-20.0f);
constexpr float kFallSeconds = 0.3f;
} // namespace

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    UpdateDecay();
}

void Module::SetMaxBufferSize(int n) noexcept
{
    blockLimit_ = n;
    UpdateDecay();
}

void Module::UpdateDecay() noexcept
{
    // At 48 kHz the fall spans 14400 samples, so the factor is 0.1^(1/14400), about 0.99984. A
    // rate of 0 gives 0, which avoids the division and holds no peak from block to block.
    const float decay =
        life_.SampleRate() == 0.0f ? 0.0f : std::pow(gcAttenuation, 1.0f / (kFallSeconds * life_.SampleRate()));
    decayPerSample_.store(decay, std::memory_order_relaxed);
}

void Module::Level(float dB) noexcept { gain_.store(TK::Utils::dB2Linear(dB), std::memory_order_relaxed); }

void Module::EnableMeter(bool on) noexcept
{
    meterOn_.store(on, std::memory_order_relaxed);
    if (!on)
        heldPeak_.store(0.0f, std::memory_order_relaxed);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    if (n <= 0)
        return;
    const float gain = gain_.load(std::memory_order_relaxed);
    if (!meterOn_.load(std::memory_order_relaxed)) {
        Platform::ScaleBlock(in, out, n, gain);
        return;
    }
    const float decay = decayPerSample_.load(std::memory_order_relaxed);
    // pow runs only when the block length or decay changes; the initial source of -1 matches no
    // decay, so the first metered block computes it. 480 samples at 48 kHz give 0.1^(480/14400),
    // about 0.926.
    if (n != decayBlockLength_ || decay != decayPerBlockSource_) {
        decayPerBlock_ = std::pow(decay, static_cast<float>(n));
        decayPerBlockSource_ = decay;
        decayBlockLength_ = n;
    }
    // The fall is applied before the new samples, so a peak in this block is stored at full
    // height.
    float peak = heldPeak_.load(std::memory_order_relaxed) * decayPerBlock_;
    // Four lanes at a time: |y| as max(-y, y), and a NaN output leaves the peak alone
    // (Max4 keeps its second operand then), as the scalar comparison below does.
    const Platform::Float4 g = Platform::Splat4(gain);
    const Platform::Float4 zero = Platform::Splat4(0.0f);
    Platform::Float4 peaks = Platform::Splat4(peak);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const Platform::Float4 y = Platform::Mul4(Platform::Load4(in + i), g);
        Platform::Store4(out + i, y);
        peaks = Platform::Max4(Platform::Max4(Platform::Sub4(zero, y), y), peaks);
    }
    // Folds the four lane maxima into one, which the scalar loop then carries on over the last
    // zero to three samples.
    for (int lane = 0; lane < 4; ++lane)
        if (Platform::Lane4(peaks, lane) > peak)
            peak = Platform::Lane4(peaks, lane);
    for (; i < n; ++i) {
        out[i] = in[i] * gain;
        const float magnitude = std::fabs(out[i]);
        if (magnitude > peak)
            peak = magnitude;
    }
    heldPeak_.store(peak, std::memory_order_relaxed);
}

} // namespace Vorn::Dorvek::FX::TWMO::LevelAdjust
