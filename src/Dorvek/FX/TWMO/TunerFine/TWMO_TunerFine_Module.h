#pragma once
// Stand-in for the fine tuner of section 7 until the real one lands: the same lifecycle and
// analysis-only Process, detecting nothing. The chain never lets it touch the audio.

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

class Module {
public:
    void Initialize() noexcept {}
    void Deinitialize() noexcept {}
    void SetSampleRate(float /*fs*/) noexcept {}
    void SetMaxBufferSize(int /*n*/) noexcept {}
    void Reset() noexcept {}
    void Process(const float* /*in*/, int /*n*/) noexcept {}

    float GetFreq() const noexcept { return 0.0f; }
};

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine
