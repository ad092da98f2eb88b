/*
 * Runs two channels through up to three filter bands, each band fed by the last one that ran. A
 * band's gain decides whether it is used, so SetGain, Process and IsAtRest share the same exact
 * test against 0 dB. The two filters of a band get equal coefficients but hold separate state.
 */
#include "Dorvek/FX/TWMO/MasterEq/TWMO_MasterEq_Stereo.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::MasterEq {

Stereo::~Stereo()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Stereo::Initialize()
{
    for (auto& band : filters_)
        for (auto& filter : band)
            filter.Initialize();
    life_.Initialized();
}

void Stereo::Deinitialize() noexcept
{
    for (auto& band : filters_)
        for (auto& filter : band)
            filter.Deinitialize();
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    for (int band = 0; band < kBands; ++band)
        Design(static_cast<Band>(band));
}

void Stereo::Reset() noexcept
{
    for (auto& band : filters_)
        for (auto& filter : band)
            filter.Reset();
}

void Stereo::GainLow(float dB) noexcept { SetGain(kLow, dB); }
void Stereo::GainMid(float dB) noexcept { SetGain(kMid, dB); }
void Stereo::GainHi(float dB) noexcept { SetGain(kHigh, dB); }

void Stereo::SetGain(Band band, float dB) noexcept
{
    if (dB == gainDb_[band])
        return;
    gainDb_[band] = dB;
    Design(band);
    // Process skips a flat band, so state left here would stay frozen and come out when the gain
    // next leaves 0.
    if (dB == 0.0f) {
        filters_[band][0].Reset();
        filters_[band][1].Reset();
    }
}

void Stereo::Design(Band band) noexcept
{
    float b[3], a[2];
    const float dB = gainDb_[band], fs = life_.SampleRate();
    switch (band) {
    case kLow: TK::Filter::MakeRBJLowShelving(b, a, 1.0f, dB, 300.0f, 0.7f, fs); break;
    case kMid: TK::Filter::MakeRBJPeaking(b, a, 1.0f, dB, 800.0f, 0.6f, fs); break;
    default: TK::Filter::MakeRBJHighShelving(b, a, 1.0f, dB, 3000.0f, 0.7f, fs); break;
    }
    for (auto& filter : filters_[band])
        filter.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

bool Stereo::IsAtRest() const noexcept
{
    for (int band = 0; band < kBands; ++band)
        if (gainDb_[band] != 0.0f && !(filters_[band][0].IsAtRest() && filters_[band][1].IsAtRest()))
            return false;
    return true;
}

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    // source points at in until the first active band writes out, then at out. With only the mid
    // band active, mid reads in and writes out, and no copy follows. out[0] must not be in[1],
    // because channel 0 is written before channel 1 is read.
    const float* source[2] = {in[0], in[1]};
    for (int band = 0; band < kBands; ++band) {
        if (gainDb_[band] == 0.0f)
            continue;
        for (int ch = 0; ch < 2; ++ch) {
            filters_[band][ch].Process(source[ch], out[ch], n);
            source[ch] = out[ch];
        }
    }
    for (int ch = 0; ch < 2; ++ch)
        if (source[ch] != out[ch])
            std::copy_n(source[ch], n, out[ch]);
}

} // namespace Vorn::Dorvek::FX::TWMO::MasterEq
