/*
 * Multiplies the signal by a low-frequency gain wave, then applies a fixed high cut. The wave's
 * place in its cycle is position_ out of period_ samples, both kept by UpdateSpeed, which every
 * speed, shape and sync change goes through. UpdateSpeed also prepares the logistic drive and its
 * end values, so Process only looks up two shared curves per sample.
 */
#include "Dorvek/FX/TWMO/BrekkaTremolo/BrekkaTremolo.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/StompKit/TempoRate.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::BrekkaTremolo {

namespace {

constexpr unsigned kTablePoints = 101;

// The two waveshaping curves are read-only and shared by every tremolo. They are built on
// first construction (never on the audio thread), so a tremolo can work out its shape from
// the constructor on.
struct Curves {
    // The end slope is the sine's true derivative at ±1, since π·cos(π) = −π.
    TK::LinearInterpCurve sine;     // sin(π·x) over −1..1, continuing with slope −π
    TK::LinearInterpCurve logistic; // 1/(1 + e^(−2.5·x)) over −3..3, flat beyond

    Curves()
    {
        float y[kTablePoints];
        for (unsigned i = 0; i < kTablePoints; ++i)
            y[i] = static_cast<float>(std::sin(std::numbers::pi * (-1.0 + 2.0 * i / (kTablePoints - 1))));
        const float slope = -std::numbers::pi_v<float>;
        sine.Initialize(y, kTablePoints, -1.0f, 1.0f, slope, slope);
        for (unsigned i = 0; i < kTablePoints; ++i)
            y[i] = static_cast<float>(1.0 / (1.0 + std::exp(-2.5 * (-3.0 + 6.0 * i / (kTablePoints - 1)))));
        logistic.Initialize(y, kTablePoints, -3.0f, 3.0f, 0.0f, 0.0f);
    }
};

const Curves& SharedCurves()
{
    // A function-local static is built once, even if two threads construct the first tremolo
    // together.
    static const Curves curves;
    return curves;
}

} // namespace

Module::Module()
{
    SharedCurves();
    // Besides the speed, this fills the two logistic end values; with both still 0, Process would
    // divide by zero.
    UpdateSpeed(speed_);
}

void Module::Initialize()
{
    highCut_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    highCut_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    // Unity at low frequencies, −3 dB above about 1.5 kHz.
    const float cut = TK::Utils::dB2Linear(-3.0f);
    float b[2], a[1];
    // The DC gain is 0.7079 × 9707.85 / 6872.63 ≈ 1, as the ratio of the two corners makes up for
    // the cut.
    TK::Filter::Bilinear(b, a, cut * 9707.8535f, cut, 6872.634f, 1.0f, life_.SampleRate());
    highCut_.SetCoeffsZ(b[0], b[1], a[0]);
    position_ = 0;
    period_ = std::max(1, static_cast<int>(life_.SampleRate() / speed_));
}

void Module::Reset() noexcept
{
    highCut_.Reset();
    position_ = 0;
}

void Module::SpeedKnob(float x) noexcept
{
    if (x == speedKnob_)
        return;
    speedKnob_ = x;
    // In sync mode the knob is only stored; leaving sync then picks it up.
    if (!sync_)
        UpdateSpeed(KnobSpeedHz());
}

void Module::Shape(float x) noexcept
{
    if (x == shape_)
        return;
    shape_ = x;
    UpdateSpeed(CurrentSpeedSource());
}

void Module::SpeedBPM(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
{
    tempo_ = bpm;
    division_ = division;
    tuplet_ = tuplet;
    // With an unusable tempo the new note value is stored but has no effect until a usable tempo
    // arrives.
    if (bpm > 0.0f && std::isfinite(bpm))
        tempoSpeed_ = 1.0f / TK::BPM::CalcDelayInSeconds(bpm, division_, tuplet_);
    if (sync_)
        UpdateSpeed(tempoSpeed_);
}

void Module::BPMSync(bool on) noexcept
{
    if (on == sync_)
        return;
    sync_ = on;
    UpdateSpeed(CurrentSpeedSource());
}

void Module::UpdateSpeed(float hz) noexcept
{
    const float speed = std::clamp(hz, kMinSpeedHz, kMaxSpeedHz);
    speed_ = speed;
    // Rescales the position so the phase survives: at 48 kHz, sample 12000 of 48000 at 1 Hz
    // becomes 12000 × 1 / 2 = 6000 of 24000 at 2 Hz. It needs the old speed, so previousSpeed_ is
    // updated afterwards.
    position_ = static_cast<int>(previousSpeed_ * static_cast<float>(position_) / speed);
    period_ = std::max(1, static_cast<int>(life_.SampleRate() / speed));
    // Both values are rounded down separately, so the position could otherwise land on or past the
    // period's end.
    position_ = std::min(position_, period_ - 1);
    previousSpeed_ = speed;
    // The lowest drive c grows from 1 at 0.5 Hz to 1.5 at 13.2 Hz, and full shape gives 13 at any
    // speed. At 0.5 Hz and shape 0.5 the drive is 1 + 12 × 0.25 = 4.
    const float c = 1.0f + 0.5f * (speed - 0.5f) / 12.7f;
    shapeDrive_ = c + (13.0f - c) * shape_ * shape_;
    const Curves& curves = SharedCurves();
    logisticOfDrive_ = curves.logistic.Lookup(shapeDrive_);
    logisticOfMinusDrive_ = curves.logistic.Lookup(-shapeDrive_);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    const Curves& curves = SharedCurves();
    // Stretches the logistic's reach to exactly 0..1. With a drive of 1 it spans 0.076 to 0.924,
    // so the scale is about 1.18.
    const float scale = 1.0f / (logisticOfDrive_ - logisticOfMinusDrive_);
    const float period = static_cast<float>(period_);
    for (int i = 0; i < n; ++i) {
        const float phase = 2.0f * static_cast<float>(position_) / period - 1.0f;
        const float m = curves.logistic.Lookup(shapeDrive_ * curves.sine.Lookup(phase));
        const float gain = (m - logisticOfMinusDrive_) * scale;
        // At depth 0 the factor is 1; at depth 0.5 it swings between 0.5 and 1.
        out[i] = in[i] * inputTrim_ * (depth_ * gain + 1.0f - depth_);
        position_ = (position_ + 1) % period_;
    }
    highCut_.Process(out, out, n);
    Platform::ScaleBlock(out, out, n, outputTrim_);
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaTremolo

TONEWELL_REGISTER_STOMP(44, Vorn::Dorvek::FX::TWMO::BrekkaTremolo::Module)
