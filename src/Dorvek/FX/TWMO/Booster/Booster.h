#pragma once
// Clean boost: the signal times a gain given in decibels. At 0 dB the block passes bit for bit.

namespace Vorn::Dorvek::FX::TWMO::Booster {

class Module {
public:
    void Initialize() noexcept { initialised_ = true; }
    void Deinitialize() noexcept { initialised_ = false; }
    void SetSampleRate(float) noexcept {}
    void SetMaxBufferSize(int) noexcept {}
    void Reset() noexcept {}
    void Process(const float* in, float* out, int n) noexcept;

    void Gain(float dB) noexcept;

private:
    bool initialised_ = false;
    float gain_ = 1.0f;
    float gainDb_ = 0.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::Booster
