#pragma once
// Six-band graphic equaliser: peaking bands (Q 0.4) at 100, 300, 800, 1600, 3200 and
// 6400 Hz, each skipped at exactly 0 dB, and a master level.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::TWMO::GraphicEq {

class Module {
public:
    static constexpr unsigned kBands = 6;

    Module() noexcept;

    void Initialize() noexcept { life_.Initialized(); }
    void Deinitialize() noexcept { life_.Deinitialized(); }
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Band index 0..5 (a larger index, as a damaged preset may carry, sets band 5).
    void BandGain(unsigned band, float dB) noexcept;
    void MasterLevel(float dB) noexcept;

private:
    void UpdateBand(unsigned band) noexcept;

    AmpCommon::ModelLifecycle life_{44100.0f};
    TK::Filter::FilterOrder2 bands_[kBands];
    float gainsDb_[kBands] = {};
    float master_ = 1.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::GraphicEq
