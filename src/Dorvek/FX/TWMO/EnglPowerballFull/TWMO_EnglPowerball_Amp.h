#pragma once
// Two-channel high-gain head: channel 1 with clean and crunch modes, channel 2 with low
// and high gain, each channel with its own gain network, three-knob stack (two voicings by
// Style) and one volume per mode; a shared presence and depth stage, the power-amp curve
// and three trims. Five pre-amp curves with first- to third-order sections between them.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::EnglPowerball {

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
    // On: the waveshapers run oversampled (full-quality devices), and the last two take
    // their input through the guards.
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept;
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept
    {
        return shapers_.DelaySamples(level) + (level == TK::AntiAliasingLevel::kOff ? 0.0f : kGuardsDelay);
    }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain1(float x);
    void Gain2(float x);
    void Volume1Clean(float x);
    void Volume1Crunch(float x);
    void Volume2Low(float x);
    void Volume2High(float x);
    void Bass1(float x);
    void Bass2(float x);
    void Mid1(float x);
    void Mid2Open(float x);
    void Mid2Focused(float x);
    void Treble1Clean(float x);
    void Treble1Crunch(float x);
    void Treble2(float x);
    void Presence(float x);
    void DepthPunch(float x);
    void Channel(bool two);
    void Style(bool on);
    void GainMode(bool high);
    void Bright(bool on);
    void Bottom(bool on);
    void LLBottom(bool on) { llBottom_ = on; }
    void HLBottom(bool on) { hlBottom_ = on; }

    void TrimPreIn(float dB);
    float TrimPreIn() const noexcept { return trimPreIn_; }
    void TrimPowerAmpIn(float dB);
    float TrimPowerAmpIn() const noexcept { return trimPowerAmpIn_; }
    void TrimPowerAmpOut(float dB);
    float TrimPowerAmpOut() const noexcept { return trimPowerAmpOut_; }

    // The output at the default trims never exceeds this.
    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float VolumeGain() const noexcept { return m_.volumeGain_; }
        float Channel1Level() const noexcept { return m_.channel1Level_; }
        float PreAmpInputGain() const noexcept { return m_.preGain_; }
        float PowerAmpOutputGain() const noexcept { return m_.powerAmpOutGain_; }
        float Bass1Value() const noexcept { return m_.bass1_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateTrimGains();
    void UpdateFixedSections();
    void UpdateChannel1GainNetwork(); // the one Bottom and Bright select
    void UpdateChannel1GainNetwork(bool bottom, bool bright);
    void UpdateChannel2GainNetwork();
    void UpdateToneEQ1Style0();
    void UpdateToneEQ1Style1();
    void UpdateToneEQ2Style0();
    void UpdateToneEQ2Style1();
    void UpdateChannel1Stacks();
    void UpdateChannel2Stacks();
    void UpdateModeSections();
    void UpdateChannelShelves();
    void UpdatePresence();
    void UpdateDepth();
    void UpdateVolumeGain();
    void UpdateChannel1Level();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(clip1_, clip2_, clip3_, clip4_, clip6_, outputClip_, inputShelf1_, inputShelf2_, stage1Blocker_,
                        ch1Net1_, ch1Net1Bright_, stage2Shelf1_, stage2Shelf2_, stage2Blocker_, ch2Cathode1_,
                        ch2Cathode2_, ch2Stage3Blocker_, ch2LowPass1_, ch2LowPass2_, levelShelf_, midShelf_,
                        crunchLowPass_, ch2BottomShelf_, outShelf1_, outShelf2_, outBlocker_, powerAmpBlocker_,
                        ch2OutLowPass_, ch2MidPeak_, ch2TrebleDip_, crunchAirDip_, bottomPeak_, ch1Net2_,
                        ch1Net2Bright_, ch2Net_, ch2CouplingLow_, ch2CouplingHigh_, ch1Net260_, ch1SubDip_, ch2MidDip_,
                        presencePeak_, depthPeak_, ch2OutPeak_, ch1Stack_, ch2Stack_, guards_);
    }

    AmpCommon::ModelLifecycle life_;
    float preGain_;
    float powerAmpInGain_;
    float powerAmpOutGain_;
    float volumeGain_ = 1.0f;
    float channel1Level_ = 1.0f;

    TK::Filter::FilterOrder2_NEON ch2MidPeak_, ch2TrebleDip_;
    TK::Filter::FilterOrder1_NEON inputShelf1_, inputShelf2_, stage1Blocker_;
    TK::Filter::FilterOrder2_NEON crunchAirDip_, bottomPeak_;
    TK::Filter::FilterOrder2_NEON ch1Net2_, ch1Net2Bright_;
    TK::Filter::FilterOrder1_NEON ch1Net1_, ch1Net1Bright_;
    TK::Filter::FilterOrder2_NEON ch2Net_;
    TK::Filter::FilterOrder1_NEON stage2Shelf1_, stage2Shelf2_, stage2Blocker_;
    TK::Filter::FilterOrder2_NEON ch2CouplingLow_, ch2CouplingHigh_;
    TK::Filter::FilterOrder1_NEON ch2Cathode1_, ch2Cathode2_, ch2Stage3Blocker_, ch2LowPass1_, ch2LowPass2_;
    TK::Filter::FilterOrder1_NEON levelShelf_, midShelf_;
    TK::Filter::FilterOrder2_NEON ch1Net260_, ch1SubDip_;
    TK::Filter::FilterOrder1_NEON crunchLowPass_;
    TK::Filter::FilterOrder3_NEON ch1Stack_[2], ch2Stack_[2];
    TK::Filter::FilterOrder2_NEON ch2MidDip_;
    TK::Filter::FilterOrder1_NEON ch2BottomShelf_;
    TK::Filter::FilterOrder1_NEON outShelf1_, outShelf2_, outBlocker_;
    TK::Filter::FilterOrder2_NEON presencePeak_, depthPeak_;
    TK::Filter::FilterOrder1_NEON powerAmpBlocker_, ch2OutLowPass_;
    TK::Filter::FilterOrder2_NEON ch2OutPeak_;
    // What the first four stages leave between 19 and 22 kHz is the fold of their harmonics
    // around the base rate's Nyquist frequency, which every half-band's way down lets
    // through its transition band (a 1 kHz note's 23rd to 25th harmonics land at 21.1, 20.1
    // and 19.1 kHz). The last two stages, driven flat out, mix those with the note's 16th to
    // 18th harmonics down to 44.1 kHz less the 41st (3.1 kHz beside a 1 kHz note, 26 dB
    // under it at the factory knobs, 2690 Hz beside 1010 Hz): a base-rate fold, however fast
    // those stages run. A Butterworth low-pass at 17 kHz before each (-0.05 dB at 10 kHz,
    // -10 dB at 19 kHz, -30 dB at 21.1 kHz, a quarter of a sample of delay) takes it to
    // 64 dB under the note.
    TK::Filter::FilterOrder2_NEON guards_[2];
    static constexpr float kGuardHz = 17000.0f;
    static constexpr float kGuardsDelay = 2 * 0.27f;
    AmpCommon::TableCurve clip1_, clip2_, clip3_, clip4_, clip6_, outputClip_;

    float gain1_ = 0.5f, gain2_ = 0.5f;
    float volume1Clean_ = 0.5f, volume1Crunch_ = 0.5f, volume2Low_ = 0.5f, volume2High_ = 0.5f;
    float bass1_ = 0.5f, mid1_ = 0.5f, treble1Clean_ = 0.5f, treble1Crunch_ = 0.5f;
    float bass2_ = 0.5f, mid2Open_ = 0.5f, mid2Focused_ = 0.5f, treble2_ = 0.5f;
    float presence_ = 0.0f, depth_ = 0.0f;
    bool channel2_ = false, highGain_ = false, bottom_ = false, bright_ = false;
    bool llBottom_ = false, hlBottom_ = false, style_ = false;
    float trimPreIn_ = -33.0f, trimPowerAmpIn_ = -20.0f, trimPowerAmpOut_ = -7.0f;
    // The last three stages, where its fold-back is made, at four times the rate with the deep
    // half-band; the first three fold little of what reaches them. The fourth curve and the
    // power amp are driven flat out: at four times the rate the power amp folds the harmonics
    // of a 4 kHz note next to it (the 43rd to 45th) to 3.6 and 4.4 kHz and spreads what the
    // fourth curve folds the same way: eight times the rate with the deeper half-band for both.
    TK::OversampledShapers<6> shapers_{TK::Oversampling::kTwice,         TK::Oversampling::kTwice,
                                       TK::Oversampling::kTwice,         TK::Oversampling::kEightTimesDeeper,
                                       TK::Oversampling::kFourTimesDeep, TK::Oversampling::kEightTimesDeeper};
};

} // namespace Vorn::Dorvek::FX::TWMO::EnglPowerball
