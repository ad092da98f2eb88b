/*
 * Sweeps a low-pass and high-pass pair along tables of precomputed coefficients, steered by the
 * pedal or, in auto mode, by the input's envelope. SetSampleRate fills the tables and
 * SetMaxBufferSize sizes the envelope buffer; both must run before Process, which indexes them
 * unchecked. Deinitialize empties them again.
 */
#include "Dorvek/FX/TWMO/Wah/Wah.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::Wah {

namespace {

const float kTrimOut = TK::Utils::dB2Linear(5.0f);

int SetIndex(float position) noexcept
{
    // Written as a negated test so that NaN also selects set 0.
    if (!(position > 0.0f))
        return 0;
    if (position >= 1.0f)
        return Module::kSets - 1;
    return static_cast<int>((Module::kSets - 1) * position);
}

void Load(TK::Filter::FilterOrder2& section, const std::array<float, 5>& set) noexcept
{
    section.SetCoeffsZ(set[0], set[1], set[2], set[3], set[4]);
}

} // namespace

void Module::Initialize()
{
    follower_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    lowPassSets_ = {};
    highPassSets_ = {};
    envelope_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
    follower_.AttackTime(10.0f);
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
    lowPass_.Reset();
    highPass_.Reset();
    follower_.Reset();
    // Starts at the current pedal position instead of gliding from an old one.
    applied_ = target_;
}

void Module::PrepareCoeffs()
{
    lowPassSets_.resize(kSets);
    highPassSets_.resize(kSets);
    for (int i = 0; i < kSets; ++i) {
        // The squared position gives the low end more of the travel: halfway, f is 300 + 1200 ·
        // 0.25 = 600 and the high-pass sits at 570. The resonance is baked into the sets, so a new
        // value takes effect only when they are rebuilt.
        const float r = static_cast<float>(i) / (kSets - 1);
        const float f = 300.0f + 1200.0f * r * r;
        float b[3], a[2];
        TK::Filter::MakeRBJLowPass(b, a, 1.0f, f, 4.0f * resonance_, life_.SampleRate());
        lowPassSets_[static_cast<size_t>(i)] = {b[0], b[1], b[2], a[0], a[1]};
        TK::Filter::MakeRBJHighPass(b, a, 1.0f, 0.95f * f, 1.0f, life_.SampleRate());
        highPassSets_[static_cast<size_t>(i)] = {b[0], b[1], b[2], a[0], a[1]};
    }
}

void Module::LoadPair(float position) noexcept
{
    const size_t index = static_cast<size_t>(SetIndex(position));
    Load(lowPass_, lowPassSets_[index]);
    Load(highPass_, highPassSets_[index]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    if (n <= 0)
        return;
    const float target = target_; // one read: the pedal may move while this block runs
    if (auto_) {
        // The follower must read the input before the filters write, since out may be the same
        // buffer.
        follower_.Process(in, envelope_.data(), n);
        // Maps an envelope of 0.05 to 0 and 0.5 to 1, using the block's first value only. At
        // 0.275, a is 0.5, and a pedal at 0.4 moves to 0.7.
        const float a = std::clamp((envelope_[0] - 0.05f) * 2.2222223f, 0.0f, 1.0f);
        LoadPair(target + a * (1.0f - target));
        lowPass_.Process(in, out, n);
        highPass_.Process(out, out, n);
    } else if (applied_ == target) {
        LoadPair(target);
        lowPass_.Process(in, out, n);
        highPass_.Process(out, out, n);
    } else {
        // While the pedal moves, the sets are reloaded for each sample, so the sweep is spread
        // over the block instead of jumping at its start.
        const float step = (target - applied_) / static_cast<float>(n);
        float position = applied_;
        for (int i = 0; i < n; ++i) {
            LoadPair(position);
            position += step;
            float y;
            lowPass_.Process(in + i, &y, 1);
            highPass_.Process(&y, out + i, 1);
        }
        // Storing the target itself, not the summed position, removes rounding error; otherwise
        // the equality test above might not hold for a resting pedal.
        applied_ = target;
    }
    Platform::ScaleBlock(out, out, n, kTrimOut);
}

} // namespace Vorn::Dorvek::FX::TWMO::Wah

TONEWELL_REGISTER_STOMP(6, Vorn::Dorvek::FX::TWMO::Wah::Module)
