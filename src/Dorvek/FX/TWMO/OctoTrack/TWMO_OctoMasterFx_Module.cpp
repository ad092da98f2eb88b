#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoMasterFx_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::OctoMasterFx {

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    eq_.Initialize(kEqBands);
    smoother_.AttackTime(3000.0f);
    smoother_.ReleaseTime(0.0f);
    life_.Initialized();
}

void Module::Deinitialize() noexcept
{
    AmpCommon::DeinitializeAll(Sections());
    eq_.Deinitialize();
    for (auto& block : scratch_)
        block = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    A.SetSampleRate(fs);
    B.SetSampleRate(fs);
    eq_.SetSampleRate(fs);
    compressor_.SetSampleRate(fs);
    UpdateSmootherRate();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    A.SetMaxBufferSize(n);
    B.SetMaxBufferSize(n);
    eq_.SetMaxBufferSize(n);
    compressor_.SetMaxBufferSize(n);
    UpdateSmootherRate();
    for (auto& block : scratch_)
        block.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
}

void Module::UpdateSmootherRate() noexcept
{
    if (life_.SampleRate() > 0.0f && life_.BlockLimit() > 0)
        smoother_.SetSampleRate(life_.SampleRate() / static_cast<float>(life_.BlockLimit()));
}

void Module::Reset() noexcept
{
    AmpCommon::ResetAll(Sections());
    eq_.Reset();
    smoothedGR_.store(1.0f, std::memory_order_relaxed);
}

void Module::MasterEqActive(bool on) noexcept
{
    eqActive_ = on;
    if (!on)
        eq_.Reset();
}

void Module::MasterCompressorActive(bool on) noexcept
{
    compressorActive_ = on;
    if (!on)
        compressor_.Reset();
}

void Module::FollowGainReduction(float gain) noexcept
{
    // A deeper reduction shows at once (release 0); a recovery climbs with the attack
    // time, so the meter can be read.
    const float g = std::fabs(gain);
    const float smoothed = smoothedGR_.load(std::memory_order_relaxed);
    const float coefficient = g < smoothed ? smoother_.ReleaseCoefficient() : smoother_.AttackCoefficient();
    smoothedGR_.store(g + (smoothed - g) * coefficient, std::memory_order_relaxed);
}

namespace {
// out = in + 0 over the whole quads, out = in over the frames past them.
void CopyAddingZero(const float* in, float* out, int n) noexcept
{
    const auto zero = Platform::Splat4(0.0f);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Platform::Store4(out + i, Platform::Add4(Platform::Load4(in + i), zero));
    std::copy(in + i, in + n, out + i);
}
} // namespace

void Module::Process(const float** in, float** out, int n) noexcept
{
    OctoTrack::Send* sends[2] = {&A, &B};
    // A send that is off adds a cleared block, which only turns -0 into +0 (four frames at a
    // time, as the block add does): the main pair takes that once, as it is copied, and
    // nothing is cleared or added for the send. Adding the zeros first or last gives the
    // same bits.
    const bool sendOff = !A.IsActive() || !B.IsActive();
    for (int ch = 0; ch < 2; ++ch) {
        if (sendOff)
            CopyAddingZero(in[ch], out[ch], n);
        else if (out[ch] != in[ch])
            std::copy_n(in[ch], n, out[ch]);
    }
    float* scratch[2] = {scratch_[0].data(), scratch_[1].data()};
    for (int s = 0; s < 2; ++s) {
        if (!sends[s]->IsActive())
            continue;
        const float* bus[2] = {in[2 + 2 * s], in[3 + 2 * s]};
        sends[s]->Process(bus, scratch, n);
        AmpCommon::AddBlock(out[0], scratch[0], n);
        AmpCommon::AddBlock(out[1], scratch[1], n);
    }
    if (eqActive_)
        eq_.Process(out, n);
    if (compressorActive_) {
        const float* master[2] = {out[0], out[1]};
        compressor_.Process(master, out, n);
        FollowGainReduction(compressor_.CurrentGain());
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::OctoMasterFx
