#pragma once
// One-channel head with a six-position low-cut switch. It has no controls: its knob values
// keep their construction values and SetSampleRate designs every section from them. The
// stack, gain network and coupling shelf run twice, the second time through twins with the
// same coefficients and a history of their own, so the sound does not depend on the block
// size.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::BrekkaKV120 {

class Amp {
public:
    Amp();
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Designs the fourth-order stack for a bass and a treble knob into f.
    static void DesignToneStack(TK::Filter::FilterOrder4_NEON& f, float bass, float treble, float fs) noexcept;
    // The output never exceeds this.
    static float OutputBound() noexcept;

private:
    void UpdateToneEQFilter();
    void UpdateFACFilter();
    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(clip1_, clip2_, powerAmp_, inputShelf_, facHighPass_, upperMidPeak_, upperMidShelf_,
                        outputHighPass_, toneStack_, gainNetwork_, couplingShelf_);
    }

    AmpCommon::ModelLifecycle life_;
    // At 0.2 the gain network kept 47 dB less of the lows than of the highs, twice over:
    // the head was inaudible below 5 kHz and all fizz above. At 0.7 it is a bright drive
    // with an 8 dB treble lift per pass.
    float gain_ = 0.7f;
    float bass_ = 0.5f;
    float treble_ = 0.5f;
    int facPosition_ = 0;
    float upperMid_ = 0.5f;
    float inputGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON inputShelf_;
    AmpCommon::TableCurve clip1_;
    std::array<TK::Filter::FilterOrder4_NEON, 2> toneStack_;
    std::array<TK::Filter::FilterOrder1_NEON, 2> gainNetwork_;
    std::array<TK::Filter::FilterOrder1_NEON, 2> couplingShelf_;
    AmpCommon::TableCurve clip2_;
    TK::Filter::FilterOrder1_NEON facHighPass_;
    float powerAmpIn_ = 1.0f;
    TK::Filter::FilterOrder2_NEON upperMidPeak_;
    TK::Filter::FilterOrder1_NEON upperMidShelf_;
    AmpCommon::TableCurve powerAmp_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    float outputGain_ = 1.0f;
    TK::OversampledShapers<3> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaKV120
