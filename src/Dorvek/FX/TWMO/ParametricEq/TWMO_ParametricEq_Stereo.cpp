/*
 * Pairs two mono peaking bands into one stereo band, channel 0 on the left and channel 1 on the
 * right. Lifecycle calls and settings go to both sides with the same values, which keeps the two
 * filters matched, while the filter memory of the sides stays separate.
 */
#include "Dorvek/FX/TWMO/ParametricEq/TWMO_ParametricEq_Stereo.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

void Stereo::Initialize() noexcept
{
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Stereo::Deinitialize() noexcept
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs) noexcept
{
    // Each side redesigns its peak for the new rate in its own SetSampleRate.
    life_.SetSampleRate(fs);
    left_.SetSampleRate(fs);
    right_.SetSampleRate(fs);
}

void Stereo::SetMaxBufferSize(int n) noexcept
{
    life_.SetBlockLimit(n);
    left_.SetMaxBufferSize(n);
    right_.SetMaxBufferSize(n);
}

void Stereo::Reset() noexcept
{
    AmpCommon::ResetAll(Sections());
}

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    left_.Process(in[0], out[0], n);
    right_.Process(in[1], out[1], n);
}

void Stereo::F(float hz) noexcept
{
    left_.F(hz);
    right_.F(hz);
}

void Stereo::Q(float q) noexcept
{
    left_.Q(q);
    right_.Q(q);
}

void Stereo::Gain(float dB) noexcept
{
    left_.Gain(dB);
    right_.Gain(dB);
}

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq
