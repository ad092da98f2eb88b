/*
 * Feeds the input plus a share of the previous sum through the swept all-pass stages and adds the
 * dry sample to the result, which makes notches that move with the LFO. SetSampleRate precomputes
 * the coefficient sets, so it has to run before Process, which only picks one set per 64-sample
 * frame. The speed and frequency knobs just change the rate and the span of that pick.
 */
#include "Dorvek/FX/TWMO/DravelPhaser/DravelPhaser.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::DravelPhaser {

namespace {
constexpr float kTriangleLFO[3] = {0.0f, 1.0f, 0.0f};
const float kLevelOut = std::pow(10.0f, -0.025f); // −0.5 dB
} // namespace

void Module::Initialize()
{
    triangle_.Deinitialize();
    triangle_.Initialize(kTriangleLFO, 3, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    triangle_.Deinitialize();
    sets_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    lfo_.increment = speed_ / life_.SampleRate();
    CalcFilterCoeffs();
}

void Module::Reset() noexcept
{
    lfo_.Reset();
    feedbackMemory_ = 0.0f;
    lfoValue_.store(0.0f, std::memory_order_relaxed);
    framePosition_ = 0;
    for (auto& stage : stages_)
        stage = TK::Filter::FilterOrder1{}; // cleared, passing the signal until the first frame
}

// The fifth power gives slow speeds most of the travel: 0.5 yields 0.1 + 19.9 · 0.03125, about
// 0.72 Hz.
void Module::Speed(float x) noexcept
{
    // Held to the knob's range: a negative rate would stop the LFO's counter from wrapping.
    speed_ = 0.1f + 19.9f * std::pow(std::clamp(x, 0.0f, 1.0f), 5.0f);
    if (life_.SampleRate() > 0.0f)
        lfo_.increment = speed_ / life_.SampleRate();
}

void Module::Freq(float x) noexcept
{
    // Held to the knob's range, where offset and width keep the sweep inside the table.
    x = std::clamp(x, 0.0f, 1.0f);
    // The sweep runs from offset · (1 - width) up to that plus width. Knob 0 gives offset 0 and
    // width 0.85, so sets 0 to 84; knob 1 gives 1 and 0.15, so sets 84 to 99.
    sweepOffset_ = std::pow(x, 0.074f);
    sweepWidth_ = 0.15f + 0.7f * std::pow(1.0f - x, 2.2f);
}

void Module::CalcFilterCoeffs()
{
    sets_.resize(kSets);
    for (int i = 0; i < kSets; ++i) {
        const float resistance = 27000.0f * (1.0f - static_cast<float>(i) / (kSets - 1)) - 2000.0f;
        float a[StompKit::kPhotoStages];
        StompKit::PhotoAllPassCoeffs(resistance, life_.SampleRate(), a);
        std::copy(std::begin(a), std::end(a), sets_[static_cast<size_t>(i)].begin());
    }
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    for (int i = 0; i < n; ++i) {
        const float phase = lfo_.Next();
        // Counted up before the test, so after Reset the first set is loaded on the 64th sample.
        framePosition_ = (framePosition_ + 1) % kFrame;
        if (framePosition_ == 0) {
            const float value = triangle_.Lookup(phase);
            lfoValue_.store(value, std::memory_order_relaxed);
            const int index =
                static_cast<int>((value * sweepWidth_ + sweepOffset_ * (1.0f - sweepWidth_)) * (kSets - 1));
            const CoefficientSet& set = sets_[static_cast<size_t>(std::clamp(index, 0, kSets - 1))];
            for (int s = 0; s < StompKit::kPhotoStages; ++s)
                stages_[s].SetCoeffsZ(set[static_cast<size_t>(s)], 1.0f, set[static_cast<size_t>(s)]);
        }
        const float x = in[i];
        float w = x + intensity_ * feedbackMemory_;
        TK::Filter::ProcessInSeries(stages_, &w, &w, 1);
        // Kept for the next sample: this one-sample delay is what makes the feedback loop
        // computable.
        feedbackMemory_ = w + x;
        out[i] = kLevelOut * (w + x);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::DravelPhaser

TONEWELL_REGISTER_STOMP(20, Vorn::Dorvek::FX::TWMO::DravelPhaser::Module)
