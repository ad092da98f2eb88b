#pragma once
// Master effects of the four-track recorder: a send reverb added to the dry mix, then
// the three-band master EQ and the master limiter (the "compressor" controls drive it),
// each behind its own switch.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Limiter/TWMO_Limiter_Stereo.h"
#include "Dorvek/FX/TWMO/MasterEq/TWMO_MasterEq_Stereo.h"
#include "Dorvek/FX/TWMO/Reverb/TWMO_Reverb_Stereo.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::QuattroMasterFx {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize() noexcept;
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    // in[0], in[1]: the dry mix; in[2], in[3]: the reverb send bus; out: the master pair.
    void Process(const float** in, float** out, int n) noexcept;
    // Silent inputs would give a silent block and change nothing: the reverb and the limiter
    // are off (either may still ring or move its meters) and the EQ, if on, holds no state.
    bool IsAtRest() const noexcept { return !reverbOn_ && !compressorOn_ && (!eqOn_ || eq_.IsAtRest()); }

    void ReverbDecay(float seconds) noexcept { reverb_.DecayTime(seconds); }
    void ReverbColor(float x) noexcept { reverb_.Color(x); }
    void ReverbOut(float dB) noexcept;
    // Switching a block off resets it, so it comes back from silence.
    void ReverbOn(bool on) noexcept;

    void MasterEqLow(float dB) noexcept { eq_.GainLow(dB); }
    void MasterEqMid(float dB) noexcept { eq_.GainMid(dB); }
    void MasterEqHi(float dB) noexcept { eq_.GainHi(dB); }
    void MasterEqOn(bool on) noexcept;

    // Input drive of the limiter, dB.
    void CompressorComp(float dB) noexcept { limiter_.Limit(dB); }
    void CompressorOutput(float dB) noexcept { limiter_.Level(dB); }
    void CompressorOn(bool on) noexcept;

    // Meters, readable from any thread: the limiter's gain (1 when nothing is reduced)
    // and its output peak (the magnitude of left + right, falling 20 dB in 0.3 s).
    float GetCompressorGain() const noexcept { return limiter_.CurrentGain(); }
    float GetOutputPeak() const noexcept { return limiter_.PeakMeter(); }

private:
    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(reverb_, eq_, limiter_); }

    AmpCommon::ModelLifecycle life_;
    Reverb::Stereo reverb_;
    MasterEq::Stereo eq_;
    Limiter::Stereo limiter_;
    float reverbGain_ = 0.0f;
    bool reverbOn_ = false;
    bool eqOn_ = false;
    bool compressorOn_ = false;
};

} // namespace Vorn::Dorvek::FX::TWMO::QuattroMasterFx
