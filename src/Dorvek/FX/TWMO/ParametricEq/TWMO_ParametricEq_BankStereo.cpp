/*
 * Runs a row of stereo bands as one serial chain, working directly on the caller's two channel
 * buffers. The lifecycle calls are passed down to the bands, and GetBand hands out a pointer into
 * the vector for changing a band's settings.
 */
#include "Dorvek/FX/TWMO/ParametricEq/TWMO_ParametricEq_BankStereo.h"

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

void BankStereo::Initialize(unsigned bands)
{
    // Resizing can move the bands in memory, so a pointer obtained from GetBand earlier must be
    // fetched again after this call.
    bands_.resize(bands);
    for (Stereo& band : bands_)
        band.Initialize();
    life_.Initialized();
}

void BankStereo::Deinitialize() noexcept
{
    for (Stereo& band : bands_)
        band.Deinitialize();
    life_.Deinitialized();
}

void BankStereo::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    for (Stereo& band : bands_)
        band.SetSampleRate(fs);
}

void BankStereo::SetMaxBufferSize(int n) noexcept
{
    if (n == life_.BlockLimit())
        return;
    life_.SetBlockLimit(n);
    for (Stereo& band : bands_)
        band.SetMaxBufferSize(n);
}

void BankStereo::Reset() noexcept
{
    for (Stereo& band : bands_)
        band.Reset();
}

void BankStereo::Process(float** io, int n) noexcept
{
    // Both lists name the same buffers, so a band reads what the one before it wrote.
    const float* in[2] = {io[0], io[1]};
    for (Stereo& band : bands_)
        band.Process(in, io, n);
}

bool BankStereo::GetBand(unsigned i, Stereo*& band) noexcept
{
    if (i < bands_.size()) {
        band = &bands_[i];
        return true;
    }
    band = nullptr;
    return false;
}

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq
