/*
 * Runs the input through four all-pass stages whose coefficients follow an LFO, then through fixed
 * peaks. Process counts samples for the LFO and splits each block at frame boundaries; a completed
 * frame sends the phase through UpdatePhaserFilters, from sine to lamp drive to resistance to
 * coefficients. Both the sample counter and the frame position last from block to block, so the
 * update interval does not depend on the block size. Initialize builds the curves, and
 * SetSampleRate must follow to design the filters.
 */
#include "Dorvek/FX/TWX/UniVibe/UniVibe.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/StompKit/PhotoAllPass.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWX::UniVibe {

namespace StompKit = TWMO::StompKit;

namespace {

// 64 steps plus a closing point that repeats the first value, so the wrap from phase 1 to 0 makes
// no jump.
constexpr unsigned kSinePoints = 65;
// Photocell resistance in ohms against the lamp drive, 1.345 to 2.985.
constexpr float kLDRCurveTable[17] = {796597.0f, 652576.0f, 514971.0f, 391727.0f, 268483.0f, 176118.0f,
                                      113804.0f, 77607.0f,  54522.0f,  38418.0f,  27241.0f,  20022.0f,
                                      15127.0f,  11824.0f,  9288.0f,   7321.0f,   5792.0f};
constexpr float kLampCentre = 2.12f;
constexpr float kChorusMix = 0.707f;

} // namespace

void Module::Initialize(bool inverted)
{
    float sine[kSinePoints];
    const double offset = inverted ? std::numbers::pi : 0.0;
    for (unsigned i = 0; i < kSinePoints; ++i)
        sine[i] = static_cast<float>(std::sin(offset + 2.0 * std::numbers::pi * i / (kSinePoints - 1)));
    sine_.Deinitialize();
    sine_.Initialize(sine, kSinePoints, 0.0f, 1.0f, 0.0f, 0.0f);
    lampToResistance_.Deinitialize();
    lampToResistance_.Initialize(kLDRCurveTable, 17, 1.345f, 2.985f, 0.0f, 0.0f);
    for (auto& stage : stages_)
        stage.Initialize();
    presence_.Initialize();
    lowCut_.Initialize();
    chorusPeak_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    sine_.Deinitialize();
    lampToResistance_.Deinitialize();
    for (auto& stage : stages_)
        stage.Deinitialize();
    presence_.Deinitialize();
    lowCut_.Deinitialize();
    chorusPeak_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    UpdatePostFilters();
    increment_ = rate_ / life_.SampleRate();
    // The stages hold coefficients of the old rate until the next frame: set them now.
    UpdatePhaserFilters(increment_ * static_cast<float>(counter_));
}

void Module::Reset() noexcept
{
    counter_ = 0;
    framePosition_ = 0;
    for (auto& stage : stages_)
        stage.Reset();
    // Puts the stages at phase 0 to match the cleared counter; otherwise they would keep the old
    // phase's coefficients until a frame is complete.
    UpdatePhaserFilters(0.0f);
    presence_.Reset();
    lowCut_.Reset();
    chorusPeak_.Reset();
}

void Module::Rate(float x) noexcept
{
    // Held to the knob's range: a rate at or below 0 would stop the LFO's counter from wrapping.
    rateKnob_ = std::clamp(x, 0.0f, 1.0f);
    rate_ = 1.0f + 7.0f * rateKnob_;
    // Before the sample rate is known only rate_ is kept, which avoids a division by zero;
    // SetSampleRate then works out the increment.
    if (life_.SampleRate() > 0.0f)
        increment_ = rate_ / life_.SampleRate();
}

void Module::UpdatePostFilters() noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJPeaking(b, a, 1.0f, 3.2f, 1700.0f, 0.7f, life_.SampleRate());
    presence_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    TK::Filter::MakeRBJPeaking(b, a, 1.0f, -2.5f, 40.0f, 0.3f, life_.SampleRate());
    lowCut_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    TK::Filter::MakeRBJPeaking(b, a, 1.0f, 5.5f, 1100.0f, 0.5f, life_.SampleRate());
    chorusPeak_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::UpdatePhaserFilters(float phase) noexcept
{
    const float s = sine_.Lookup(phase);
    // With both knobs at 1 the swing is about 0.775, so the lamp runs from 1.345, the first point
    // of the resistance curve, to 2.895, still inside its end at 2.985. More lamp drive means less
    // resistance.
    const float lamp = kLampCentre + intensity_ * s * (0.765f + 0.0099999905f * rateKnob_);
    float a[StompKit::kPhotoStages];
    StompKit::PhotoAllPassCoeffs(lampToResistance_.Lookup(lamp), life_.SampleRate(), a);
    // The numerator a + z^-1 mirrors the denominator 1 + a·z^-1, so a stage shifts phase but
    // leaves the level alone.
    for (int k = 0; k < StompKit::kPhotoStages; ++k)
        stages_[k].SetCoeffsZ(a[k], 1.0f, a[k]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    float wet[kFrame];
    for (int start = 0; start < n;) {
        // A chunk never crosses a frame boundary. From frame position 0, a block of 100 runs as 64
        // and 36, and the next block starts with at most 28 samples to complete the frame.
        const int chunk = std::min(n - start, kFrame - framePosition_);
        float phase = 0.0f;
        for (int i = 0; i < chunk; ++i) {
            ++counter_;
            // The phase is computed afresh from an integer count, so rounding errors do not build
            // up over a cycle.
            phase = increment_ * static_cast<float>(counter_);
            if (phase > 1.0f) {
                counter_ = 0;
                phase = 0.0f;
            }
        }
        framePosition_ += chunk;
        if (framePosition_ == kFrame) {
            framePosition_ = 0;
            // Runs before the stages, so the chunk that completes a frame already uses the new
            // coefficients.
            UpdatePhaserFilters(phase);
        }
        // The stages write to wet, not out, which keeps the dry input intact for the chorus mix
        // even when in and out are the same buffer.
        stages_[0].Process(in + start, wet, chunk);
        for (int k = 1; k < StompKit::kPhotoStages; ++k)
            stages_[k].Process(wet, wet, chunk);
        if (chorus_)
            Platform::MixBlock(wet, kChorusMix * volume_, in + start, kChorusMix * volume_, out + start, chunk);
        else
            Platform::ScaleBlock(wet, out + start, chunk, volume_);
        start += chunk;
    }
    presence_.Process(out, out, n);
    lowCut_.Process(out, out, n);
    if (chorus_)
        chorusPeak_.Process(out, out, n);
}

} // namespace Vorn::Dorvek::FX::TWX::UniVibe

TONEWELL_REGISTER_STOMP(38, Vorn::Dorvek::FX::TWX::UniVibe::Module)
