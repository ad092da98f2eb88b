#pragma once
// Two-channel high-gain head: a clean and a lead channel, each in two modes (mode 1 adds a
// clipping stage), built from triode stages that share one normalised curve through a
// scaling wrapper; a shared stack with a contour variant, a lead-only presence, and one
// static power-amp curve with the three trims.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr {

// How one of the channel sections is designed (the toolkit designers, gains in dB).
struct SectionDesign {
    enum class Shape : unsigned char { LowPass, HighPass, LowShelf, HighShelf, Peak, MitraLowShelf, MitraHighShelf };
    Shape shape;
    float gainDb; // gain applied to the section (analog and shelving shapes)
    float dB;     // shelf or peak gain
    float hz;     // corner
    float shape2; // shelf slope or peak Q
    bool preWarp; // corner passed through the pre-warp first
};

// A run of sections processed one after the other.
template <std::size_t N>
struct SectionRun {
    const std::array<SectionDesign, N>* designs = nullptr; // fixed designs; none for knob-set runs
    std::array<TK::Filter::FilterOrder2_NEON, N> sections;

    void Initialize();
    void Deinitialize();
    void Reset() noexcept;
    void Design(float fs) noexcept; // from designs
    void Design(const std::array<SectionDesign, N>& list, float fs) noexcept;
    void Process(float* io, int n) noexcept;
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
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    // The longest way through runs five of the nine shapers (the lead channel in mode one).
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept
    {
        float sum = 0.0f;
        for (const std::size_t stage : {0u, 1u, 2u, 3u, 8u})
            sum += shapers_[stage].DelaySamples(level);
        return sum;
    }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void GainClean(float x);
    void GainLead(float x);
    void VolumeClean(float x)
    {
        x = AmpCommon::KnobTravel(x);
        cleanVolume_ = x;
    }
    void VolumeLead(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void ChannelSelect(int channel);
    void ChannelMode(int mode);
    // Stored for the preset and the panel; this circuit has no bright switch in its sound.
    void Bright(bool on) { bright_ = on; }
    void Contour(bool on) { contour_ = on; }

    void GainAdjPre(float dB) { preGain_.SetDb(dB); }
    float GainAdjPre() const noexcept { return preGain_.Db(); }
    void TrimPowerAmpPre(float dB) { powerAmpIn_.SetDb(dB); }
    float TrimPowerAmpPre() const noexcept { return powerAmpIn_.Db(); }
    void TrimPowerAmpPost(float dB) { powerAmpOut_.SetDb(dB); }
    float TrimPowerAmpPost() const noexcept { return powerAmpOut_.Db(); }

    // The scaled triode stage: (curve(x/V + bias) - curve(bias))·V·G, V and G from scaleDb
    // and gainDb; the curve runs through the shaper when one is given.
    static void ProcessClipperScaled(const float* in, float* out, int n, float gainDb, float bias, float scaleDb,
                                     const TK::LinearInterpCurve& curve,
                                     TK::OversampledShaper* shaper = nullptr) noexcept;
    // The output at the default trims never exceeds this.
    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        const TK::LinearInterpCurve& TriodeCurve() const noexcept { return m_.triode_; }
        float VolumeFactor() const noexcept { return m_.volumeFactor_; }
        bool BrightValue() const noexcept { return m_.bright_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateFiltersClean();
    void UpdateFiltersLead();
    void UpdateToneStacks();
    void UpdateVolumeFactor();
    void UpdatePresence();
    void ChannelChanged();
    double StackLoad() const noexcept;
    bool Lead() const noexcept { return channel_ == 1; }
    bool ModeOne() const noexcept { return mode_ == 1; }

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(plainStack_, contourStack_); }

    AmpCommon::ModelLifecycle life_;
    AmpCommon::AmpTrim preGain_;
    AmpCommon::AmpTrim powerAmpIn_;
    AmpCommon::AmpTrim powerAmpOut_;
    SectionRun<1> cleanShelf_;
    SectionRun<4> clean1Pre_, clean0Pre_;
    SectionRun<4> clean1Mid_;
    SectionRun<2> clean1Post_, clean0Post_;
    SectionRun<4> leadShared_;
    SectionRun<2> lead1Mid_;
    SectionRun<1> lead0Mid_;
    SectionRun<5> lead1Post_;
    SectionRun<4> lead0Post_;
    SectionRun<1> presence0_;
    SectionRun<2> presence1_;
    TK::Filter::FilterOrder3_NEON plainStack_;
    TK::Filter::FilterOrder3_NEON contourStack_;
    TK::LinearInterpCurve triode_;
    TK::LinearInterpCurve stage2_;
    TK::LinearInterpCurve output_;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float presence_ = 0.5f;
    float leadVolume_ = 0.5f;
    float cleanVolume_ = 0.5f;
    float cleanGain_ = 0.5f;
    float leadGain_ = 0.5f;
    float volumeFactor_ = 0.5f;
    bool contour_ = false;
    bool bright_ = false;
    int channel_ = 0;
    int mode_ = 0;
    // Four times the rate for the nine stages, whose fold-back each later one distorts again.
    TK::OversampledShapers<9> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr
