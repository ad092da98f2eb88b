/*
 * Builds the master pair in the output buffers: the reverb's wet signal or silence first, then the
 * dry mix on top, then the EQ and the limiter in place. Switches and gains are plain members read
 * at the start of each stage, so a setter takes effect with the next block.
 */
#include "Dorvek/FX/TWMO/QuattroTrack/TWMO_QuattroMasterFx_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::QuattroMasterFx {

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    reverb_.Mix(1.0f); // the bus is a send: the reverb adds only its wet signal
    life_.Initialized();
}

void Module::Deinitialize() noexcept
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    reverb_.SetSampleRate(fs);
    eq_.SetSampleRate(fs);
    limiter_.SetSampleRate(fs);
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(n);
    eq_.SetMaxBufferSize(n);
    limiter_.SetMaxBufferSize(n);
}

void Module::Reset() noexcept { AmpCommon::ResetAll(Sections()); }

// 0 dB gives 1 and -20 dB gives 0.1. Until the first call the gain is 0, so the reverb stays
// inaudible even when switched on.
void Module::ReverbOut(float dB) noexcept { reverbGain_ = std::pow(10.0f, dB / 20.0f); }

void Module::ReverbOn(bool on) noexcept
{
    reverbOn_ = on;
    if (!on)
        reverb_.Reset();
}

void Module::MasterEqOn(bool on) noexcept
{
    eqOn_ = on;
    if (!on)
        eq_.Reset();
}

void Module::CompressorOn(bool on) noexcept
{
    compressorOn_ = on;
    if (!on)
        limiter_.Reset();
}

void Module::Process(const float** in, float** out, int n) noexcept
{
    if (reverbOn_) {
        // The reverb overwrites out before the dry mix is read, so out must not share buffers with
        // in[0] or in[1].
        const float* send[2] = {in[2], in[3]};
        reverb_.Process(send, out, n);
        for (int ch = 0; ch < 2; ++ch)
            AmpCommon::ScaleBlock(out[ch], n, reverbGain_);
    } else {
        std::fill_n(out[0], n, 0.0f);
        std::fill_n(out[1], n, 0.0f);
    }
    for (int ch = 0; ch < 2; ++ch)
        AmpCommon::AddBlock(out[ch], in[ch], n);
    // Points at the output buffers, so the EQ and the limiter process in place, and a stage that
    // is off leaves the signal as it is.
    const float* master[2] = {out[0], out[1]};
    if (eqOn_)
        eq_.Process(master, out, n);
    if (compressorOn_)
        limiter_.Process(master, out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::QuattroMasterFx
