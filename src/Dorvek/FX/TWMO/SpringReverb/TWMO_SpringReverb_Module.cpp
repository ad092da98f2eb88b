/*
 * Adds a spring-like tail to the dry signal by filtering each block once and feeding the result to
 * parallel feedback combs. Initialize comes first, then SetSampleRate, which sizes the combs, and
 * SetMaxBufferSize, which sizes the work buffers; without those buffers Process gives only the
 * scaled dry signal. Level and WetAdjust share one wet gain, and parts of the wet path that stop
 * running are cleared so that no old tail returns.
 */
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::SpringReverb {

namespace {
// The spring's input coupling: s·34556.5 / (s² + 34556.5·s + 177642400), a band-pass
// centred near 2121 Hz with Q ≈ 0.386 and unity gain at the centre.
constexpr float kBandPassB1 = 34556.5f;
constexpr float kBandPassA0 = 177642400.0f;
constexpr float kWetScale = 0.0625f; // level / 16

void RunComb(TK::CombFB& comb, const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = comb.Process(in[i]);
}
} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    for (auto& comb : combs_)
        comb.Initialize(1); // placeholder lines until the sample rate is known
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (auto& comb : combs_)
        comb.Deinitialize();
    // Emptying filtered_ makes the capacity in Process 0, so the wet path stays off until
    // SetMaxBufferSize is called again.
    filtered_ = {};
    scratch_ = {};
    sum_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    bandPass_.SetCoeffsS(0.0f, kBandPassB1, 0.0f, kBandPassA0, kBandPassB1, 1.0f, fs);
    DesignColour();
    for (int k = 0; k < kCombCount; ++k) {
        // The cast drops the fraction: at 48 kHz the first comb gets 0.0297 · 48000 = 1425.6,
        // hence 1425 samples. The lines are rebuilt for each rate, which also loses the current
        // tail.
        const int d = static_cast<int>(kCombSeconds[k] * fs);
        combDelay_[k] = d;
        combs_[k].Deinitialize();
        combs_[k].Initialize(d);
        combs_[k].Delay(static_cast<unsigned>(d));
        combs_[k].FeedBack(kCombFeedback[k]);
    }
}

void Module::SetMaxBufferSize(unsigned n)
{
    // All three buffers must have the same length, since Process takes its run length from
    // filtered_ alone.
    filtered_.assign(n, 0.0f);
    scratch_.assign(n, 0.0f);
    sum_.assign(n, 0.0f);
}

void Module::Reset() { ClearState(); }

void Module::ClearState()
{
    bandPass_.Reset();
    colour_.Reset();
    for (auto& comb : combs_)
        comb.Reset();
}

void Module::DesignColour()
{
    // Before a rate is known the colour settings are only stored; SetSampleRate designs the filter
    // from them later.
    if (life_.SampleRate() > 0.0f)
        AmpCommon::DesignPeaking(colour_, 1.0f, colourGainDb_, colourHz_, colourQ_, life_.SampleRate());
}

void Module::Level(float x)
{
    level_ = x;
    // The same product as in WetAdjust, so the two may be called in either order. Level 0.5 with
    // an adjust of 1 gives 0.03125.
    wetGain_ = x * kWetScale * wetAdjust_;
    if (x <= 0.0f)
        ClearState(); // turning the knob up again starts from an empty tail
}

void Module::WetAdjust(float x)
{
    wetAdjust_ = x;
    wetGain_ = x * level_ * kWetScale;
    if (x == 0.0f)
        ClearState();
}

void Module::ColorAdjust(float gainDb, float frequencyHz, float q)
{
    colourGainDb_ = gainDb;
    colourHz_ = frequencyHz;
    colourQ_ = q;
    DesignColour();
}

void Module::Quality(bool on)
{
    quality_ = on;
    if (!on) {
        // Process skips these two combs at low quality, so without the reset their frozen tail
        // would sound when quality is turned on again.
        combs_[2].Reset();
        combs_[3].Reset();
    }
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    const int capacity = static_cast<int>(filtered_.size());
    if (level_ <= 0.0f || capacity == 0) {
        AmpCommon::ScaleBlock(in, out, n, dryAdjust_);
        return;
    }
    // Blocks longer than the scratch buffers (a caller breaking the size contract) are
    // worked through in shorter runs rather than overrunning them.
    for (int start = 0; start < n; start += capacity) {
        const int m = std::min(capacity, n - start);
        const float* x = in + start;
        float* y = out + start;
        float* filtered = filtered_.data();
        float* scratch = scratch_.data();
        float* sum = sum_.data();

        bandPass_.Process(x, filtered, m);
        colour_.Process(filtered, filtered, m);
        // The first comb overwrites sum, so the buffer needs no clearing before the others are
        // added.
        RunComb(combs_[0], filtered, sum, m);
        RunComb(combs_[1], filtered, scratch, m);
        AmpCommon::AddBlock(sum, scratch, m);
        if (quality_) {
            RunComb(combs_[2], filtered, scratch, m);
            AmpCommon::AddBlock(sum, scratch, m);
            RunComb(combs_[3], filtered, scratch, m);
            AmpCommon::AddBlock(sum, scratch, m);
        }
        AmpCommon::ScaleBlock(sum, m, wetGain_);
        // The dry part is written only after the wet part has been computed from x, which is what
        // lets in and out be the same buffer.
        AmpCommon::ScaleBlock(x, y, m, dryAdjust_);
        AmpCommon::AddBlock(y, sum, m);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::SpringReverb
