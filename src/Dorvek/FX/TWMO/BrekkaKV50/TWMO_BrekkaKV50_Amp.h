#pragma once
// One-channel head with a presence control that acts on several stages: it raises the input
// gain and the 2320 Hz gain shelf at once, sets a 2 kHz shelf, and through a 0.5 Hz
// smoother stepped every few samples also sets the presence network, a 200 Hz peak and a
// 1200 Hz dip. The gain sections and the coupling shelf run twice, the second time through
// twins with the same coefficients and a history of their own.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
#include "Dorvek/FX/TWMO/AmpCommon/ControlSteps.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>
#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::BrekkaKV50 {

// The sections the smoothed presence drives, besides the presence network.
struct PresenceStages {
    TK::Filter::FilterOrder2_NEON lowPeak; // 200 Hz
    TK::Filter::FilterOrder1_NEON shelf;   // 2 kHz, from the raw knob
    TK::Filter::FilterOrder2_NEON midCut;  // 1200 Hz

    auto Sections() noexcept { return std::tie(lowPeak, shelf, midCut); }
};

class Amp {
public:
    Amp();
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    // Clears the signal state; the smoothed presence jumps to the knob.
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float x);
    // Knobs take 0..1 (beyond it the nearest end); bass and mid are held within 0.01..1 and
    // stored that way.
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void Volume(float x);

    // Stored in dB: the input gain is this plus 5·presence² dB.
    void GainAdjPre(float dB);
    float GainAdjPre() const noexcept { return preTrimDb_; }
    void TrimPowerAmpPre(float dB) { powerAmpIn_.SetDb(dB); }
    float TrimPowerAmpPre() const noexcept { return powerAmpIn_.Db(); }
    void TrimPowerAmpPost(float dB) { powerAmpOut_.SetDb(dB); }
    float TrimPowerAmpPost() const noexcept { return powerAmpOut_.Db(); }

    // The output never exceeds this at the default trims.
    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float BassValue() const noexcept { return m_.bass_; }
        float SmoothedPresence() const noexcept { return m_.smoothedPresence_; }
        float PreAmpInputGain() const noexcept { return m_.preGain_; }
        // The presence-driven stages as last designed (for measuring).
        PresenceStages& Stages() noexcept { return m_.stages_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateFilters();
    void UpdateGainFilters();
    void UpdateGainShelf();
    void UpdateToneEQ();
    void UpdatePresence(float smoothed);
    void UpdateInputGain() noexcept;
    void FollowPresence() noexcept;
    void ProcessPiece(const float* in, float* out, int n) noexcept;
    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(clip1_, clip2_, clip3_, clip4_, clip5_, inputLowPass_, inputNetwork_, presenceNetwork_, stages_,
                        gainShelf_, toneStack_, outputHighPass_, outputShelf_, gainSection1_, couplingShelf_,
                        gainSection2_);
    }

    AmpCommon::ModelLifecycle life_;
    float preGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON inputLowPass_;
    TK::Filter::FilterOrder3_NEON inputNetwork_;
    AmpCommon::TableCurve clip1_;
    std::array<TK::Filter::FilterOrder3_NEON, 2> gainSection1_;
    std::array<TK::Filter::FilterOrder1_NEON, 2> couplingShelf_;
    AmpCommon::TableCurve clip2_;
    std::array<TK::Filter::FilterOrder2_NEON, 2> gainSection2_;
    AmpCommon::TableCurve clip3_;
    TK::Filter::FilterOrder2_NEON presenceNetwork_;
    PresenceStages stages_;
    TK::Filter::FilterOrder2_NEON gainShelf_;
    AmpCommon::TableCurve clip4_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    float volume_ = 0.0f;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    TK::Filter::FilterOrder2_NEON outputShelf_;
    TK::Filter::FilterOrder1_NEON presenceSmoother_;
    AmpCommon::TableCurve clip5_;
    AmpCommon::AmpTrim powerAmpIn_;
    AmpCommon::AmpTrim powerAmpOut_;
    AmpCommon::ControlSteps steps_;
    std::array<float, AmpCommon::ControlSteps::kPeriod> scratch_{};
    float gain_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float presence_ = 0.5f;
    float smoothedPresence_ = 0.5f;
    float designedPresence_ = -1.0f; // the smoothed presence the stages were designed from
    float preTrimDb_ = 1.0f;
    // The last three stages, where its fold-back is made, at four times the rate with the deep
    // half-band; the first two fold little of what reaches them. The last two are driven so
    // far past their knees (the power amp some 45 dB) that at four times the rate a bright
    // note's harmonics next to it fold into the band (a 6 kHz tone's 29th and 30th to 2.4 and
    // 3.6 kHz, -26 dB against the note through the cabinet), and the tone stack's driver
    // leaves sidebands the power amp turns into a growl at 100 Hz under a 4 kHz one: eight
    // times the rate with the deeper half-band.
    TK::OversampledShapers<5> shapers_{TK::Oversampling::kTwice, TK::Oversampling::kTwice,
                                       TK::Oversampling::kFourTimesDeep, TK::Oversampling::kEightTimesDeeper,
                                       TK::Oversampling::kEightTimesDeeper};
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaKV50
