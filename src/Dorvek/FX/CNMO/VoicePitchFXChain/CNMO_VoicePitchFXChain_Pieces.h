#pragma once
// The vocal chain works on at most 128 samples at a time; the wrappers cut longer blocks.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Module.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

constexpr int kChainPiece = 128;

inline void ProcessInPieces(Module& chain, const float* in, float* out, int n) noexcept
{
    const int piece = std::max(1, std::min(kChainPiece, chain.MaxBufferSize()));
    for (int start = 0; start < n; start += piece)
        chain.Process(in + start, out + start, std::min(piece, n - start));
}

inline void ProcessInPieces(Module& chain, const float* in, float* left, float* right, int n) noexcept
{
    const int piece = std::max(1, std::min(kChainPiece, chain.MaxBufferSize()));
    for (int start = 0; start < n; start += piece) {
        float* out[2] = {left + start, right + start};
        chain.Process(in + start, out, std::min(piece, n - start));
    }
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
