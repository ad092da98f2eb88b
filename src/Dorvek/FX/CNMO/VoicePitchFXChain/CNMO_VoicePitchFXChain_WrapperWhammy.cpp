/*
 * Turns mode and pedal into a shift in semitones and switches between the dry and the shifted
 * voice without a jump. Controls only update the shift and the state; Process passes the shift to
 * the chain and completes a pending fade within one block. SetMaxBufferSize must come before
 * audio, because Process returns without writing when the block is longer than the dry buffer.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperWhammy.h"

#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"

#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

void WrapperWhammy::SetModule(Module* chain)
{
    chain_ = chain;
    if (chain_) {
        chain_->SetDetectorMinHz(70.0f);
        chain_->SetFormantShift(0.0f);
    }
}

void WrapperWhammy::Deinitialize()
{
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<float>().swap(dry_);
    if (chain_)
        chain_->SetDetectorMinHz(Module::kDetectorMinHz);
    WrapperBase::Deinitialize();
}

void WrapperWhammy::SetMaxBufferSize(int n)
{
    WrapperBase::SetMaxBufferSize(n);
    dry_.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
}

void WrapperWhammy::ModeBend(int mode) noexcept
{
    static constexpr float kTo[] = {12.0f, 24.0f, -2.0f, -12.0f, -24.0f};
    harmony_ = false;
    mode_ = mode;
    // An unknown mode keeps the previous ends, so the table is never read out of bounds.
    if (mode >= 0 && mode <= 4) {
        from_ = 0.0f;
        to_ = kTo[mode];
    }
    UpdateShift();
}

void WrapperWhammy::ModeHarm(int mode) noexcept
{
    static constexpr float kPairs[11][2] = {{0, 0.25f}, {0, -0.5f}, {2, 4},   {3, 4},   {4, 5},   {5, 7},
                                            {7, 9},     {7, 11},    {-5, -3}, {-7, -5}, {-12, 12}};
    harmony_ = true;
    mode_ = mode;
    if (mode >= 0 && mode <= 10) {
        from_ = kPairs[mode][0];
        to_ = kPairs[mode][1];
    }
    UpdateShift();
}

void WrapperWhammy::Pedal(float x) noexcept
{
    pedal_ = x;
    UpdateShift();
}

void WrapperWhammy::UpdateShift() noexcept
{
    // Linear between the ends: harmony mode 2 with the pedal at 0.5 gives 2 + 0.5 * (4 - 2) = 3
    // semitones.
    shift_ = from_ + pedal_ * (to_ - from_);
    if (state_ == kShifted && shift_ == 0.0f)
        state_ = kFadingToDry;
    else if (state_ == kDry && shift_ != 0.0f)
        state_ = kFadingToShifted;
}

void WrapperWhammy::RunChain(const float* in, float* out, int n) noexcept { ProcessInPieces(*chain_, in, out, n); }

void WrapperWhammy::Process(const float** in, float** out, int n) noexcept
{
    if (!chain_ || n <= 0 || n > static_cast<int>(dry_.size()))
        return;
    float* dry = dry_.data();
    // Copied before anything is written, so the input and output may be the same buffer.
    std::memcpy(dry, in[0], sizeof(float) * static_cast<std::size_t>(n));
    float* wet = out[0];
    // Makes r reach exactly 1 on the last sample; a one-sample block divides by 1 instead of 0.
    const float span = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    switch (state_) {
    case kShifted:
        chain_->SetPitchShift(shift_);
        RunChain(dry, wet, n);
        break;
    case kFadingToDry:
        // The new shift of 0 is not sent, so the voice fades out at the last shift the chain was
        // given.
        RunChain(dry, wet, n);
        for (int k = 0; k < n; ++k) {
            const float r = static_cast<float>(k) / span;
            wet[k] = dry[k] * r + wet[k] * (1.0f - r);
        }
        state_ = kDry;
        break;
    case kDry:
        RunChain(dry, wet, n); // kept warm
        std::memcpy(wet, dry, sizeof(float) * static_cast<std::size_t>(n));
        break;
    default: // fading to shifted
        chain_->SetPitchShift(shift_);
        RunChain(dry, wet, n);
        for (int k = 0; k < n; ++k) {
            const float r = static_cast<float>(k) / span;
            wet[k] = wet[k] * r + dry[k] * (1.0f - r);
        }
        state_ = kShifted;
        break;
    }
    if (harmony_)
        for (int k = 0; k < (n / 4) * 4; ++k)
            wet[k] += dry[k];
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

TONEWELL_REGISTER_VOCAL_STOMP(40, 2, Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperWhammy)
