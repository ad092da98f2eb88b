/*
 * Answers whether a type may go into a slot, given what the other slot holds; asking changes
 * nothing, and storing the type is left to the caller.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_AllowedCombi.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

namespace {
bool Stacking(FXType type) noexcept { return type == kFXDouble || type == kFXChoir; }
} // namespace

bool AllowedCombi::SetFX_IsCompatibleWithAllowedCombinations(int slot, FXType type) const noexcept
{
    if (slot == 0)
        return slots_[1] == kFXNone || !Stacking(type);
    if (slot == 1) {
        if (slots_[0] == kFXNone)
            return true;
        // Behind a doubler or choir, slot 1 accepts only kFXNone, which empties it.
        if (Stacking(slots_[0]))
            return type == kFXNone;
        // Behind either of these, slot 1 may still take a doubler or choir.
        if (slots_[0] == kFXPitchFix || slots_[0] == kFXMorph)
            return type != slots_[0];
        return false;
    }
    return false;
}

bool AllowedCombi::IsEmptyCombination() const noexcept
{
    return slots_[0] == kFXNone && slots_[1] == kFXNone && slots_[2] == kFXNone;
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
