#pragma once
// A chain of stereo parametric bands, run in order in place; its owner reaches each band
// through GetBand to set its centre, Q and gain.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/ParametricEq/TWMO_ParametricEq_Stereo.h"

#include <vector>

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

class BankStereo {
public:
    // Exactly `bands` bands afterwards, all initialised (allocates).
    void Initialize(unsigned bands);
    void Deinitialize() noexcept;
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept;
    void Reset() noexcept;
    void Process(float** io, int n) noexcept;

    // True with band set for i below the number of bands; otherwise band = null, false.
    bool GetBand(unsigned i, Stereo*& band) noexcept;
    unsigned Bands() const noexcept { return static_cast<unsigned>(bands_.size()); }

private:
    AmpCommon::ModelLifecycle life_{44100.0f};
    std::vector<Stereo> bands_;
};

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq
