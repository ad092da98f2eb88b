/*
 * Sweeps a resonant low-pass with the loudness of the input. SetSampleRate fills a table of filter
 * coefficients, and Process runs the follower and the filter in chunks that stop at frame ends,
 * loading a table entry whenever a frame fills. The frame position carries over between calls, so
 * blocks need not be multiples of a frame. SetSampleRate and SetMaxBufferSize must both come
 * before Process.
 */
#include "Dorvek/FX/TWMO/EnvelopeFilter/EnvelopeFilter.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::EnvelopeFilter {

namespace {
const float kTrimOut = TK::Utils::dB2Linear(2.0f);
} // namespace

void Module::Initialize()
{
    follower_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    // Both buffers end up empty, so the rate and the block size must be set again before Process.
    sets_ = {};
    envelope_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
    follower_.AttackTime(4.0f);
    follower_.ReleaseTime(2000.0f);
    PrepareCoeffs();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    envelope_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Module::Reset() noexcept
{
    lowPass_ = TK::Filter::FilterOrder2{}; // cleared, passing the signal until the first frame
    follower_.Reset();
    framePosition_ = 0;
}

// Rounds to the nearest of the six columns: 0.5 gives 3 and 1 gives 5.
void Module::Resonance(float x) noexcept
{
    // Held to the table: a knob value from a preset may lie outside 0..1.
    resonance_ = std::clamp(static_cast<int>(5.0f * x + 0.5f), 0, kResonances - 1);
}

void Module::PrepareCoeffs()
{
    sets_.resize(kFrequencies * kResonances);
    for (int i = 0; i < kFrequencies; ++i) {
        const float f = 100.0f + 4900.0f * static_cast<float>(i) / (kFrequencies - 1);
        for (int r = 0; r < kResonances; ++r) {
            float b[3], a[2];
            TK::Filter::MakeRBJLowPass(b, a, 1.0f, f, 2.0f * static_cast<float>(r + 1), life_.SampleRate());
            sets_[static_cast<size_t>(i * kResonances + r)] = {b[0], b[1], b[2], a[0], a[1]};
        }
    }
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    for (int start = 0; start < n;) {
        const int chunk = std::min(n - start, kFrame - framePosition_);
        follower_.Process(in + start, envelope_.data() + start, chunk);
        // An envelope of 0.05 or less adds no sweep and 0.5 or more adds all of it; 0.275 gives
        // 0.5.
        const float a = std::clamp((envelope_[static_cast<size_t>(start)] - 0.05f) * 2.2222223f, 0.0f, 1.0f);
        framePosition_ += chunk;
        if (framePosition_ == kFrame) {
            framePosition_ = 0;
            // The two weights add up to 1. With the knob at 0, full depth and a = 1, 0.306 × 63
            // truncates to 19, about 1.58 kHz.
            const int f =
                std::clamp(static_cast<int>((0.6938776f * frequency_ + 0.3061224f * a * depth_) * (kFrequencies - 1)),
                           0, kFrequencies - 1);
            const CoefficientSet& set = sets_[static_cast<size_t>(f * kResonances + resonance_)];
            lowPass_.SetCoeffsZ(set[0], set[1], set[2], set[3], set[4]);
        }
        lowPass_.Process(in + start, out + start, chunk);
        start += chunk;
    }
    Platform::ScaleBlock(out, out, n, kTrimOut);
}

} // namespace Vorn::Dorvek::FX::TWMO::EnvelopeFilter

TONEWELL_REGISTER_STOMP(7, Vorn::Dorvek::FX::TWMO::EnvelopeFilter::Module)
