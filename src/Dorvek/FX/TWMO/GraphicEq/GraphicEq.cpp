/*
 * Runs a block through up to six peaking filters in series, then applies a linear master gain.
 * Setters and rate changes recompute coefficients at once, so Process does no design work.
 * gainsDb_ serves both sides: it feeds the design and decides which bands run.
 */
#include "Dorvek/FX/TWMO/GraphicEq/GraphicEq.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::GraphicEq {

namespace {
constexpr float kFreqs[Module::kBands] = {100.0f, 300.0f, 800.0f, 1600.0f, 3200.0f, 6400.0f};
constexpr float kBandQ = 0.4f;
} // namespace

Module::Module() noexcept
{
    for (unsigned k = 0; k < kBands; ++k)
        UpdateBand(k);
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    for (unsigned k = 0; k < kBands; ++k)
        UpdateBand(k);
}

void Module::Reset() noexcept
{
    for (auto& band : bands_)
        band.Reset();
}

void Module::BandGain(unsigned band, float dB) noexcept
{
    band = std::min(band, kBands - 1);
    gainsDb_[band] = dB;
    UpdateBand(band);
}

void Module::MasterLevel(float dB) noexcept { master_ = std::pow(10.0f, dB / 20.0f); }

void Module::UpdateBand(unsigned band) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJPeaking(b, a, 1.0f, gainsDb_[band], kFreqs[band], kBandQ, life_.SampleRate());
    bands_[band].SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    const float* source = in;
    for (unsigned k = 0; k < kBands; ++k) {
        // A peak of 0 dB has a unity response, so the band would only pass its input on.
        if (gainsDb_[k] == 0.0f)
            continue;
        bands_[k].Process(source, out, n);
        source = out;
    }
    // If every band was skipped, source is still in, so this step also does the copy to out.
    Platform::ScaleBlock(source, out, n, master_);
}

} // namespace Vorn::Dorvek::FX::TWMO::GraphicEq

TONEWELL_REGISTER_STOMP(15, Vorn::Dorvek::FX::TWMO::GraphicEq::Module)
