/*
 * Sweeps a series of first-order all-pass stages and mixes the result equally with the dry input,
 * so frequencies where the two arrive in opposite phase cancel. SetSampleRate builds the
 * coefficient table and SetMaxBufferSize the wet buffer, and both must have run before Process.
 * The LFO and the frame position carry over between blocks.
 */
#include "Dorvek/FX/TWMO/Phaser/Phaser.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/StompKit/LfoShapes.h"
#include "Dorvek/FX/TWMO/StompKit/TempoRate.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::Phaser {

namespace {
constexpr float kMinimumRateHz = 0.1f;
constexpr float kMaxResistance = 40000.0f;
// About 0.708 for each path, so where dry and wet are in phase the sum reaches about 1.416.
const float kLevelOut = TK::Utils::dB2Linear(-3.0f);
} // namespace

void Module::Initialize()
{
    raisedCosine_.Deinitialize();
    raisedCosine_.Initialize(StompKit::RaisedCosineCycle(), StompKit::kRaisedCosinePoints, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    raisedCosine_.Deinitialize();
    // Initialize does not rebuild these two, so SetSampleRate and SetMaxBufferSize must be called
    // again before the next Process.
    sets_ = {};
    wet_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateIncrement();
    CalcFilterCoeffs();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    wet_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Module::Reset() noexcept
{
    lfo_.Reset();
    framePosition_ = 0;
    for (auto& stage : stages_)
        stage = TK::Filter::FilterOrder1{};
}

void Module::Speed(float x) noexcept
{
    // The square gives finer control at slow speeds: x = 0.5 gives 1.825 Hz.
    speedKnob_ = 0.1f + 6.9f * x * x;
    UpdateIncrement();
}

void Module::Speed(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
{
    tempo_ = bpm;
    division_ = division;
    tuplet_ = tuplet;
    if (sync_)
        UpdateIncrement();
}

void Module::BPMSync(bool on) noexcept
{
    if (on == sync_)
        return;
    sync_ = on;
    UpdateIncrement();
}

void Module::UpdateIncrement() noexcept
{
    // Written as a negated comparison so that a NaN rate is turned away along with zero and
    // negative ones.
    if (!(life_.SampleRate() > 0.0f))
        return;
    rate_ = sync_ ? StompKit::TempoRateHz(tempo_, division_, tuplet_, life_.SampleRate(), kMinimumRateHz, rate_)
                  : speedKnob_;
    lfo_.increment = rate_ / life_.SampleRate();
}

void Module::CalcFilterCoeffs()
{
    sets_.resize(kSets);
    for (int i = 0; i < kSets; ++i) {
        // Squaring r packs the sets closer at low resistance: index 33 gives r = 0.5 and 10000, a
        // quarter of the maximum.
        const float r = static_cast<float>(i) / (kSets - 1);
        float a[StompKit::kPhotoStages];
        StompKit::PhotoAllPassCoeffs(kMaxResistance * r * r, life_.SampleRate(), a);
        std::copy(std::begin(a), std::end(a), sets_[static_cast<size_t>(i)].begin());
    }
}

void Module::LoadSet(int index) noexcept
{
    const CoefficientSet& set = sets_[static_cast<size_t>(std::clamp(index, 0, kSets - 1))];
    // Mirrored numerator and denominator give unity magnitude, so a stage shifts only the phase.
    for (int s = 0; s < StompKit::kPhotoStages; ++s)
        stages_[s].SetCoeffsZ(set[static_cast<size_t>(s)], 1.0f, set[static_cast<size_t>(s)]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    float* wet = wet_.data();
    for (int start = 0; start < n;) {
        // A chunk ends at the frame boundary or the block end. From position 0, a block of 100
        // splits into 64 and 36, and the next block starts with at most 28.
        const int chunk = std::min(n - start, kFrame - framePosition_);
        float phase = -1.0f;
        for (int i = 0; i < chunk; ++i)
            phase = lfo_.Next();
        framePosition_ += chunk;
        // The new set is loaded before filtering, so it already applies to the chunk that
        // completes the frame.
        if (framePosition_ == kFrame) {
            framePosition_ = 0;
            LoadSet(static_cast<int>(raisedCosine_.Lookup(phase) * (kSets - 1)));
        }
        TK::Filter::ProcessInSeries(stages_, in + start, wet + start, chunk);
        start += chunk;
    }
    // The dry input is needed again here, which is why the stages write to a separate buffer.
    Platform::MixBlock(in, kLevelOut, wet, kLevelOut, out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::Phaser

TONEWELL_REGISTER_STOMP(10, Vorn::Dorvek::FX::TWMO::Phaser::Module)
