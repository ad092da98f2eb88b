/*
 * Builds the wet signal in a separate buffer, sample by sample through four recirculating delays,
 * and adds the dry input only at the end. SetSampleRate sizes the delays and designs both filters,
 * while SetMaxBufferSize provides the wet buffer, so both must come before Process. Changing the
 * rate also clears the tail. The setters only change gains or coefficients and leave the stored
 * signal alone.
 */
#include "Dorvek/FX/TWMO/Reverb/Reverb.h"

#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Reverb {

namespace {
constexpr float kDelays[Module::kStages] = {0.0906349f, 0.0693197f, 0.0482312f, 0.0375737f}; // seconds
constexpr float kReverbFloor = 0.001f;                                                       // −60 dB
} // namespace

void Module::Initialize()
{
    SizeStages();
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (auto& stage : stages_)
        stage = Stage{};
    AmpCommon::DeinitializeAll(Sections());
    wet_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    SizeStages();
    float b[3], a[2];
    TK::Filter::MakeRBJHighPass(b, a, 1.0f, 150.0f, 0.7f, life_.SampleRate());
    highPass_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    UpdateColour();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    wet_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Module::SizeStages()
{
    for (int k = 0; k < kStages; ++k) {
        // Rounded to the nearest sample: at 48 kHz the first stage gets 0.0906349 · 48000 ≈ 4350.
        // Before a rate is set the delay is 0, and the ring still holds one pair.
        const int delay = std::max(0, static_cast<int>(kDelays[k] * life_.SampleRate() + 0.5f));
        Stage& stage = stages_[k];
        stage.pairs.assign(static_cast<size_t>(delay) + 1, {0.0f, 0.0f});
        stage.write = 0;
        // One slot ahead of `write` in a ring of delay + 1 pairs is the oldest pair, written
        // exactly `delay` samples ago. The modulo keeps the index valid when the ring has a single
        // slot.
        stage.read = 1 % (delay + 1);
    }
}

void Module::Reset() noexcept
{
    // Clears the rings without resizing them, and puts the indices back as SizeStages leaves them.
    for (auto& stage : stages_) {
        std::fill(stage.pairs.begin(), stage.pairs.end(), std::pair<float, float>{0.0f, 0.0f});
        stage.write = 0;
        stage.read = stage.pairs.size() > 1 ? 1 : 0;
    }
    AmpCommon::ResetAll(Sections());
}

void Module::Mix(float x) noexcept
{
    x = std::clamp(x, 0.0f, 1.0f);
    // The squares of the two gains add up to 1: x = 0.25 gives 0.5 wet and 0.866 dry.
    wetGain_ = std::sqrt(x);
    dryGain_ = std::sqrt(1.0f - x);
}

void Module::Color(float x) noexcept
{
    // Held to the knob's range: beyond it the low-pass would pass half the sample rate.
    x = std::clamp(x, 0.0f, 1.0f);
    // Cubed so that the low end of the knob gets finer steps: x = 0.5 gives 0.125, a corner of
    // 2000 + 2250 = 4250 Hz.
    const float c = x * x * x;
    if (c == colour_)
        return;
    colour_ = c;
    UpdateColour();
}

// Each trip round the first delay scales the tail by g, and g^(seconds / delay) = 0.001. A time of
// ten delays, about 0.906 s, gives g ≈ 0.5. The shorter stages share g and so fade sooner.
void Module::DecayTime(float seconds) noexcept
{
    // A decay time that is not positive would make the all-passes grow: no tail instead.
    g_ = seconds > 0.0f ? std::pow(kReverbFloor, kDelays[0] / seconds) : 0.0f;
}

void Module::UpdateColour() noexcept
{
    // Without a rate the colour is just stored; SetSampleRate calls this method again and applies
    // it.
    if (!(life_.SampleRate() > 0.0f))
        return;
    float b[3], a[2];
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, 2000.0f + 18000.0f * colour_, 0.7f, life_.SampleRate());
    colourLowPass_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    float* wet = wet_.data();
    highPass_.Process(in, wet, n);
    const float g = g_;
    for (int i = 0; i < n; ++i) {
        float u = wet[i];
        for (Stage& stage : stages_) {
            auto& written = stage.pairs[static_cast<size_t>(stage.write)];
            written.first = u;
            const auto& delayed = stage.pairs[static_cast<size_t>(stage.read)];
            // With g = 0.5 an impulse gives -0.5 at once, 0.75 one delay later, then 0.375 and so
            // on by halves. The output has to be stored beside the input, since it is what
            // recirculates.
            const float y = delayed.first - g * u + g * delayed.second;
            written.second = y;
            const int length = static_cast<int>(stage.pairs.size());
            if (++stage.write == length)
                stage.write = 0;
            if (++stage.read == length)
                stage.read = 0;
            u = y;
        }
        wet[i] = wetGain_ * u;
    }
    colourLowPass_.Process(wet, wet, n);
    // The wet factor is 1 because wetGain_ was applied in the loop. `in` is read here for the last
    // time, after the wet path is finished.
    Platform::MixBlock(in, dryGain_, wet, 1.0f, out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::Reverb

TONEWELL_REGISTER_STOMP(16, Vorn::Dorvek::FX::TWMO::Reverb::Module)
