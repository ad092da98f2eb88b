/*
 * Darkens the sound as the input gets quieter, running it through one low-pass whose coefficients
 * come from a table. SetSampleRate builds the table and SetMaxBufferSize the envelope buffer;
 * Process needs both, and needs them again after Deinitialize has emptied them. The cut-off is
 * chosen once per block, so it moves only at block borders.
 */
#include "Dorvek/FX/TWMO/NoiseFilter/NoiseFilter.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::NoiseFilter {

namespace {
const float kLowerLevel = TK::Utils::dB2Linear(-30.0f);
const float kUpperLevel = TK::Utils::dB2Linear(-9.0f);
const float kLevelScale = 1.0f / (kUpperLevel - kLowerLevel);
const float kOutputGain = TK::Utils::dB2Linear(2.0f);
} // namespace

void Module::Initialize()
{
    follower_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    sets_ = {};
    envelope_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
    follower_.AttackTime(1.0f);
    follower_.ReleaseTime(800.0f);
    sets_.resize(kSets);
    for (int i = 0; i < kSets; ++i) {
        float b[3], a[2];
        TK::Filter::MakeRBJLowPass(b, a, 1.0f, 270.0f + 1600.0f * static_cast<float>(i) / (kSets - 1), 0.7f,
                                   life_.SampleRate());
        sets_[static_cast<size_t>(i)] = {b[0], b[1], b[2], a[0], a[1]};
    }
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    envelope_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    if (n <= 0)
        return;
    // Only the first envelope value is used below, but the follower has to hear the whole block to
    // keep up with the playing.
    follower_.Process(in, envelope_.data(), n);
    const float a = std::clamp((envelope_[0] - kLowerLevel) * kLevelScale, 0.0f, 1.0f);
    // A depth from outside the knob's range would point past the table: hold it to the ends.
    const int index =
        std::clamp(static_cast<int>((0.46875f * a + 0.53125f * depthComplement_) * (kSets - 1)), 0, kSets - 1);
    // At full depth the index runs from 0 (270 Hz) in silence to 29 (about 1007 Hz) on loud
    // playing; at depth 0 it runs from 33 (about 1108 Hz) to 63 (1870 Hz).
    const CoefficientSet& set = sets_[static_cast<size_t>(index)];
    lowPass_.SetCoeffsZ(set[0], set[1], set[2], set[3], set[4]);
    lowPass_.Process(in, out, n);
    Platform::ScaleBlock(out, out, n, kOutputGain);
}

} // namespace Vorn::Dorvek::FX::TWMO::NoiseFilter

TONEWELL_REGISTER_STOMP(11, Vorn::Dorvek::FX::TWMO::NoiseFilter::Module)
