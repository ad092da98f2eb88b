#pragma once
// What every vocal stomp wrapper shares: the chain it drives (not owned), its initialised
// flag and channel counts, and the set-up calls it forwards. The chain's block is always
// 128 samples, whatever block the wrapper is given.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Pieces.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class WrapperBase {
public:
    void Initialize(int inChannels, int outChannels) noexcept
    {
        inChannels_ = inChannels;
        outChannels_ = outChannels;
    }
    void Deinitialize() noexcept {}
    void SetModule(Module* chain) noexcept { chain_ = chain; }
    void SetSampleRate(float fs)
    {
        if (chain_)
            chain_->SetSampleRate(fs);
    }
    void SetMaxBufferSize(int /*n*/)
    {
        if (chain_)
            chain_->SetMaxBufferSize(kChainPiece);
    }
    void Reset() noexcept
    {
        if (chain_)
            chain_->Reset();
    }
    Module* Chain() const noexcept { return chain_; }

protected:
    int inChannels_ = 0;
    int outChannels_ = 0;
    Module* chain_ = nullptr;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
