/*
 * Multiplies each block by one linear factor, which Gain works out from decibels when the knob
 * moves, so Process needs no conversion; 6 dB gives about 2.
 */
#include "Dorvek/FX/TWMO/Booster/Booster.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

namespace Vorn::Dorvek::FX::TWMO::Booster {

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    Platform::ScaleBlock(in, out, n, gain_);
}

void Module::Gain(float dB) noexcept
{
    gainDb_ = dB;
    gain_ = TK::Utils::dB2Linear(dB);
}

} // namespace Vorn::Dorvek::FX::TWMO::Booster

TONEWELL_REGISTER_STOMP(30, Vorn::Dorvek::FX::TWMO::Booster::Module)
