/*
 * Mixes the input with a copy of itself whose delay is swept by a slow sine. Process first fills a
 * vector with one delay per sample, reads the delay line with it into a separate wet buffer,
 * equalises that buffer, and only then adds it to the dry signal and shelves the sum. Each knob
 * setter stores its value and recomputes what depends on it. SetSampleRate recomputes the
 * rate-dependent values and sizes the line, so it has to run before audio, as does
 * SetMaxBufferSize, which sizes both vectors.
 */
#include "Dorvek/FX/TWMO/MXRStereoChorus/MXRStereoChorus.h"

#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::MXRStereoChorus {

namespace {

constexpr unsigned kSinePoints = 105;
// The longest delay, at width 1 and rate 0, is 0.00055 · 27.5 = 15.125 ms, just under this length.
// A change to the formulas in UpdateDelays must be checked against it.
constexpr float kLineSeconds = 0.0152f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One cycle of 0.5 + 0.5·sin over a phase of 0..1.
const std::array<float, kSinePoints>& LFOSineTable()
{
    static const std::array<float, kSinePoints> table = [] {
        std::array<float, kSinePoints> t{};
        for (unsigned i = 0; i < kSinePoints; ++i)
            t[i] = static_cast<float>(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * i / (kSinePoints - 1)));
        return t;
    }();
    return table;
}

} // namespace

void Module::Initialize()
{
    lfo_.Deinitialize();
    lfo_.Initialize(LFOSineTable().data(), kSinePoints, 0.0f, 1.0f, 0.0f, 0.0f);
    AmpCommon::InitializeAll(Sections());
    // One sample is enough until SetSampleRate gives the line its real length.
    delayLine_.Initialize(1);
    life_.Initialized();
}

void Module::Deinitialize()
{
    lfo_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    delayLine_.Deinitialize();
    delays_ = {};
    wet_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateLfoPeriod();
    UpdateBassShelf();
    UpdateTreble();
    // −3 dB at low frequencies, corners 168 Hz and 238 Hz.
    float b[2], a[1];
    TK::Filter::Bilinear(b, a, 1057.3284f, 1.0f, 1493.516f, 1.0f, life_.SampleRate());
    outputShelf_.SetCoeffsZ(b[0], b[1], a[0]);
    delayLine_.Initialize(static_cast<int>(kLineSeconds * life_.SampleRate()));
    UpdateDelays();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    delays_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    wet_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Module::Reset() noexcept
{
    lfo_.Reset();
    AmpCommon::ResetAll(Sections());
    delayLine_.Reset();
}

void Module::Intensity(float x) noexcept
{
    if (x == intensity_)
        return;
    intensity_ = x;
    // The wet level runs from 0.13 at 0 through 0.3225 at 0.25 to 0.515 at 1, so the effect never
    // drops out entirely. The max keeps a negative x away from the root.
    mix_ = 0.13f + 0.385f * std::sqrt(std::max(x, 0.0f));
}

void Module::Width(float x) noexcept
{
    // Held to the knob's range: the delay times must stay inside the line.
    x = std::clamp(x, 0.0f, 1.0f);
    if (x == width_)
        return;
    width_ = x;
    UpdateDelays();
}

void Module::Rate(float x) noexcept
{
    x = std::clamp(x, 0.0f, 1.0f);
    if (x == rate_)
        return;
    rate_ = x;
    // The rate enters the delay bounds as well as the period, so both are recomputed.
    UpdateDelays();
    UpdateLfoPeriod();
}

void Module::Bass(float x) noexcept
{
    if (x == bass_)
        return;
    bass_ = x;
    UpdateBassShelf();
}

void Module::Treble(float x) noexcept
{
    if (x == treble_)
        return;
    treble_ = x;
    UpdateTreble();
}

void Module::UpdateDelays() noexcept
{
    const float spread = std::sqrt(width_);
    // As the rate rises the two bounds close in, so a faster LFO sweeps a smaller distance. At
    // width 1 the sweep is about 3.99 to 15.13 ms at rate 0, and 8.53 to 9.63 ms at rate 1.
    lowerDelay_ = life_.SampleRate() * 0.00055f * (4.5f + 2.75f * spread * std::exp2(2.0f * rate_));
    upperDelay_ = life_.SampleRate() * 0.00055f * (4.5f + spread * (23.0f - 10.0f * rate_));
}

void Module::UpdateLfoPeriod() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // The sixth power leaves most of the knob's travel to slow sweeps: 0.1 Hz at 0, about 0.25 Hz
    // at 0.5 and 10 Hz at 1. At 48 kHz the two ends are 480000 and 4800 samples. The max keeps the
    // length from reaching zero.
    lfo_.Length(std::max(1, static_cast<int>(life_.SampleRate() / (0.1f + 9.9f * std::pow(rate_, 6.0f)))));
}

void Module::UpdateBassShelf() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // (s + ω·g)/(s + ω/g): 30·bass dB at low frequencies, around 200 Hz.
    const float w = kTwoPi * 200.0f;
    // Half the boost in decibels, since g appears in both the zero and the pole and the
    // low-frequency gain is g². Bass 0.5 gives g of about 2.37 and 15 dB; at 0 the two cancel and
    // the section is flat.
    const float g = std::pow(10.0f, 0.75f * bass_);
    float b[2], a[1];
    TK::Filter::Bilinear(b, a, w * g, 1.0f, w / g, 1.0f, life_.SampleRate());
    bassShelf_.SetCoeffsZ(b[0], b[1], a[0]);
}

void Module::UpdateTreble() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // A resonant lift of 24·treble dB around 6.5 kHz.
    const float w = kTwoPi * TK::Utils::PreWarpFreq(6500.0f, life_.SampleRate());
    // At the centre frequency the constant and squared terms cancel, leaving a gain of A². Treble
    // 0.5 gives A of about 2, hence 12 dB; at 0 numerator and denominator are equal.
    const float A = std::pow(10.0f, 0.6f * treble_);
    float b[3], a[2];
    TK::Filter::Bilinear(b, a, 1.0f, A / (0.3f * w), 1.0f / (w * w), 1.0f, 1.0f / (0.3f * A * w), 1.0f / (w * w),
                         life_.SampleRate());
    trebleSection_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    // n must not exceed the size given to SetMaxBufferSize, because delays_ and wet_ hold just
    // that many samples.
    TONEWELL_CHECK_BLOCK(life_, n);
    float* delays = delays_.data();
    float* wet = wet_.data();
    for (int i = 0; i < n; ++i) {
        const float v = lfo_.Process();
        // The LFO value of 0 to 1 blends the bounds: 0 gives the lower delay, 0.5 the midpoint and
        // 1 the upper.
        delays[i] = v * upperDelay_ + (1.0f - v) * lowerDelay_;
    }
    delayLine_.Process(in, delays, wet, n);
    bassShelf_.Process(wet, wet, n);
    trebleSection_.Process(wet, wet, n);
    Platform::MixBlock(in, 1.0f, wet, mix_, out, n);
    outputShelf_.Process(out, out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::MXRStereoChorus

TONEWELL_REGISTER_STOMP(31, Vorn::Dorvek::FX::TWMO::MXRStereoChorus::Module)
