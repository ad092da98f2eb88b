#pragma once
// Which effect types the vocal chain's slots may hold together. Only slots 0 and 1 exist
// for placement; a doubler or harmony (types 3, 4) never shares the chain with a second
// effect behind it, and the two slots never hold the same type.

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

enum FXType : int { kFXNone = 0, kFXPitchFix = 1, kFXMorph = 2, kFXDouble = 3, kFXChoir = 4 };
constexpr int kFXTypeCount = 5;

class AllowedCombi {
public:
    static constexpr int kSlots = 3;

    bool SetFX_IsCompatibleWithAllowedCombinations(int slot, FXType type) const noexcept;
    bool IsEmptyCombination() const noexcept;
    void Set(int slot, FXType type) noexcept { slots_[slot] = type; }
    FXType Get(int slot) const noexcept { return slot >= 0 && slot < kSlots ? slots_[slot] : kFXNone; }
    void Clear() noexcept { slots_[0] = slots_[1] = slots_[2] = kFXNone; }

private:
    FXType slots_[kSlots] = {kFXNone, kFXNone, kFXNone};
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
