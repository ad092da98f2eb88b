#pragma once
// Stand-in for the shared vocal pitch chain until the real one lands: the lifecycle, a
// Process that passes the voice through, and the slot table with its combination rule,
// which the chain engine relies on when it places and removes vocal stomps.

#include <cstdio>
#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

enum FXType : int { kFXNone = 0, kFXPitchFix = 1, kFXMorph = 2, kFXDouble = 3, kFXChoir = 4 };

class Module {
public:
    void Initialize() noexcept { slots_[0] = slots_[1] = slots_[2] = kFXNone; }
    void Deinitialize() noexcept {}
    void SetSampleRate(float /*fs*/) noexcept {}
    void SetMaxBufferSize(int n) noexcept { maxBufferSize_ = n; }
    void Reset() noexcept {}
    void Process(const float* in, float* out, int n) noexcept
    {
        if (in != out && n > 0)
            std::memmove(out, in, sizeof(float) * static_cast<unsigned>(n));
    }

    // Stores type in slot when the combination allows it; otherwise prints the refusal,
    // changes nothing and returns false.
    bool SelectEffectInSlot(int slot, FXType type) noexcept
    {
        if (!Allowed(slot, type)) {
            std::puts("Error: tried to set invalid FX combination.");
            return false;
        }
        slots_[slot] = type;
        return true;
    }

    FXType EffectInSlot(int slot) const noexcept { return slot >= 0 && slot < 3 ? slots_[slot] : kFXNone; }
    int MaxBufferSize() const noexcept { return maxBufferSize_; }

private:
    bool Allowed(int slot, FXType type) const noexcept
    {
        const bool stacking = type == kFXDouble || type == kFXChoir;
        if (slot == 0)
            return slots_[1] == kFXNone || !stacking;
        if (slot == 1) {
            if (slots_[0] == kFXNone)
                return true;
            if (slots_[0] == kFXDouble || slots_[0] == kFXChoir)
                return type == kFXNone;
            return type != slots_[0];
        }
        return false;
    }

    FXType slots_[3] = {kFXNone, kFXNone, kFXNone};
    int maxBufferSize_ = 0;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
