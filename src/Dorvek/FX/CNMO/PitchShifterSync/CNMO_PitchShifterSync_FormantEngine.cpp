/*
 * Input goes once into a shared grainer, and each voice's channel then draws its output from the
 * grains there. Ready means that the grainer exists, which takes both a sample rate and a block
 * size. Pitch factors and the formant ratio are stored here as well, so values set before that
 * point, or before a rebuild, are applied by Rebuild and Reset.
 */
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_FormantEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync {

namespace {
// Twelve semitones up give 0.5, so grains lie twice as close and the pitch rises an octave.
float SemitonesToFactor(float s) noexcept { return std::exp2(-s / 12.0f); }
} // namespace

FormantEngineArray::FormantEngineArray(int voices) : factors_(static_cast<std::size_t>(std::max(voices, 1)), 1.0f) {}

void FormantEngineArray::SetSampleRate(float fs)
{
    sampleRate_ = fs;
    Rebuild();
}

void FormantEngineArray::SetMaxBufferSize(int n)
{
    maxBlock_ = n;
    // Channels are built for one block size, so clearing them makes Rebuild create new ones. A
    // change of sample rate alone keeps them.
    channels_.clear();
    Rebuild();
}

void FormantEngineArray::Rebuild()
{
    if (sampleRate_ <= 0.0f || maxBlock_ <= 0)
        return;
    Impl::GrainerSetup setup;
    setup.sampleRate = sampleRate_;
    setup.maxBlock = maxBlock_;
    grainer_ = std::make_unique<Impl::Grainer>(setup);
    if (channels_.size() != factors_.size()) {
        channels_.clear();
        for (std::size_t v = 0; v < factors_.size(); ++v)
            channels_.push_back(std::make_unique<Impl::PSChannel>(maxBlock_));
    }
    // Must come before Reset, where the grainer derives its read step from the ratio.
    grainer_->SetRatio(formantRatio_);
    // Channels that were kept last received the grainer just replaced and destroyed, so each needs
    // the new one.
    for (auto& c : channels_)
        c->SetGrainer(grainer_.get());
    Reset();
}

void FormantEngineArray::SetFundLen(float period) noexcept
{
    if (!Ready() || !(period > 0.0f))
        return;
    period_ = period;
    // Only the slicing length is capped at half the longest grain. Spacing follows the full
    // period: with a cap of 1102, a period of 1200 slices at 1102 and spaces at 1200 times the
    // factor.
    grainer_->SetSlicingLen(std::min(static_cast<float>(grainer_->MaxGrainLength() / 2), period));
    for (std::size_t v = 0; v < channels_.size(); ++v)
        channels_[v]->SetSpacingLen(factors_[v] * period_);
}

void FormantEngineArray::SetPitchShift(int voice, float semitones) noexcept
{
    if (voice < 0 || voice >= Voices())
        return;
    factors_[static_cast<std::size_t>(voice)] = SemitonesToFactor(semitones);
    if (Ready())
        channels_[static_cast<std::size_t>(voice)]->SetSpacingLen(factors_[static_cast<std::size_t>(voice)] * period_);
}

void FormantEngineArray::SetFormantShift(float semitones) noexcept
{
    formantRatio_ = SemitonesToFactor(semitones);
    if (Ready())
        grainer_->SetRatio(formantRatio_);
}

void FormantEngineArray::Reset() noexcept
{
    if (!Ready())
        return;
    // Back to the period the engine starts from, so a replay after Reset is exact.
    period_ = 100.0f;
    grainer_->SetSlicingLen(std::min(static_cast<float>(grainer_->MaxGrainLength() / 2), period_));
    grainer_->Reset();
    for (std::size_t v = 0; v < channels_.size(); ++v) {
        channels_[v]->Reset();
        channels_[v]->SetSpacingLen(factors_[v] * period_);
    }
}

void FormantEngineArray::PutInput(const float* in, int n) noexcept
{
    if (Ready())
        grainer_->FeedBuffer(in, n);
}

void FormantEngineArray::GetOutput(int voice, float* out, int n) noexcept
{
    if (!Ready() || voice < 0 || voice >= Voices()) {
        // The output is filled even before set-up or for an unknown voice, so the caller never
        // reads stale samples.
        std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(std::max(n, 0)));
        return;
    }
    channels_[static_cast<std::size_t>(voice)]->GetBuffer(out, n);
}

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync
