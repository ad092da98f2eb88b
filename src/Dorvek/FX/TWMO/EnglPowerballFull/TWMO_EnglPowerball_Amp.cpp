/*
 * Models a two-channel amplifier on blocks of mono samples: gains, filter sections and up to six
 * table-driven waveshapers run in series, in place in the output buffer. Setters store knob and
 * switch values, then turn them into filter coefficients or plain gains, so the audio path only
 * picks among prepared filters and multiplies. Filter design waits until life_ reports Designable;
 * values set earlier are kept and take effect when SetSampleRate rebuilds the filters. Design code
 * and audio path share flags such as channel2_ and highGain_, so a switch stores its flag first
 * and then redoes what depends on it.
 */
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Tables.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::EnglPowerball {

namespace AC = AmpCommon;
using TK::Utils;

namespace {

float Db(float dB) { return Utils::dB2Linear(dB); }

// First-order shelf by corner and dB, not pre-warped: unity at DC, dB(g) above.
AC::Analog1 ShelfAt(double hz, float g)
{
    // The two corners lie evenly around hz on a log scale, and their ratio equals the gain. For hz
    // = 10 and g = 4 the factor is 10^0.1 = 1.259, giving 7.94 Hz and 12.59 Hz, whose ratio 1.585
    // is 4 dB. A negative g swaps their order and makes a cut.
    const double w = 2.0 * std::numbers::pi * hz;
    return AC::ZeroPoleShelf(w * std::pow(10.0, -g / 40.0), w * std::pow(10.0, g / 40.0), Db(g));
}

// The index is the power of s: b0 and a0 set the gain at DC, b2 and a2 the gain far above the
// corners. A zero b0 therefore blocks DC, and a zero b2 with a nonzero a2 rolls off the treble.
AC::Analog2 Second(double b0, double b1, double b2, double a0, double a1, double a2)
{
    AC::Analog2 p;
    p.B[0] = b0, p.B[1] = b1, p.B[2] = b2, p.A[0] = a0, p.A[1] = a1, p.A[2] = a2;
    return p;
}

AC::Analog1 First(double b0, double b1, double a0, double a1)
{
    AC::Analog1 p;
    p.B[0] = b0, p.B[1] = b1, p.A[0] = a0, p.A[1] = a1;
    return p;
}

float VolumeTaper(float v, float offsetDb) { return AC::AudioTaper(v) * Db(offsetDb); }
} // namespace

// Comes to 2 * 0.891 * 0.025 = 0.0446 times kPeak. It is worked out for an output trim of -7 dB
// and does not read trimPowerAmpOut_, so its terms must be kept in step with UpdateTrimGains.
float Amp::OutputBound() noexcept
{
    // The power curve's peak, at most doubled by the blocker, times the default output gain
    // (channel 1, the larger one).
    return 2.0f * VOutClipper::kPeak * Db(-7.0f + 6.0f) * 0.025f;
}

Amp::Amp()
    : clip1_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip1Table, PreAmpClippers::kShortMin,
                                           PreAmpClippers::kShortMax)),
      clip2_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip2Table, PreAmpClippers::kLongMin,
                                           PreAmpClippers::kLongMax)),
      clip3_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip3Table, PreAmpClippers::kShortMin,
                                           PreAmpClippers::kShortMax)),
      clip4_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip4Table, PreAmpClippers::kLongMin,
                                           PreAmpClippers::kLongMax)),
      clip6_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip6Table, PreAmpClippers::kLongMin,
                                           PreAmpClippers::kLongMax)),
      outputClip_(AC::TableCurve::ThroughOrigin(VOutClipper::pTable5, -VOutClipper::kRange, VOutClipper::kRange))
{
    // The trim gains depend only on the trims and the channel, not on the sample rate, so they can
    // be computed before any rate is known.
    UpdateTrimGains();
}

Amp::~Amp()
{
    // Covers an owner that destroys the amp without calling Deinitialize; after an explicit call
    // this does nothing.
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    AC::InitializeAll(Sections());
    life_.Initialized();
}

void Amp::Deinitialize()
{
    AC::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::Reset()
{
    AC::ResetAll(Sections());
    shapers_.Reset();
}

void Amp::SetSampleRate(float fs)
{
    // The rate is stored before the check because the designs below read it back through
    // life_.SampleRate().
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    // This function has no Designable check of its own and relies on the one above.
    UpdateFixedSections();
    UpdateModeSections();
    UpdateChannelShelves();
    // Every channel-1 network, whichever Bottom and Bright select.
    for (bool bottom : {false, true})
        for (bool bright : {false, true})
            UpdateChannel1GainNetwork(bottom, bright);
    UpdateChannel2GainNetwork();
    UpdateChannel1Stacks();
    UpdateChannel2Stacks();
    UpdatePresence();
    UpdateDepth();
}

// Channel 1 enters 12 dB lower and leaves 6 dB higher than channel 2. With all trims at 0 dB,
// channel 1 gets a preGain_ of 0.251 and an output gain of 1.995 * 0.025 = 0.0499, against 1 and
// 0.025 for channel 2. Channel has to call this again because of that split.
void Amp::UpdateTrimGains()
{
    preGain_ = Db(trimPreIn_ - (channel2_ ? 0.0f : 12.0f));
    powerAmpInGain_ = Db(trimPowerAmpIn_ + 21.0f);
    powerAmpOutGain_ = Db(trimPowerAmpOut_ + (channel2_ ? 0.0f : 6.0f)) * 0.025f;
}

void Amp::TrimPreIn(float dB)
{
    trimPreIn_ = dB;
    UpdateTrimGains();
}

void Amp::TrimPowerAmpIn(float dB)
{
    trimPowerAmpIn_ = dB;
    UpdateTrimGains();
}

void Amp::TrimPowerAmpOut(float dB)
{
    trimPowerAmpOut_ = dB;
    UpdateTrimGains();
}

// Holds the sections that no knob or switch changes, so they are designed once per sample rate.
// Even entries with constant analog corners must be loaded again on a rate change, since Load
// takes fs.
void Amp::UpdateFixedSections()
{
    const float fs = life_.SampleRate();
    AC::Load(inputShelf1_, AC::ZeroPoleShelf(49.9091148, 79.1006165, Db(4.0f)), fs);
    AC::Load(inputShelf2_, AC::ZeroPoleShelf(4881.10205, 4251.26221, Db(-1.2f)), fs);
    AC::Load(stage1Blocker_, AC::OnePoleHighPass(2.0 * std::numbers::pi * 15.0), fs);
    AC::Load(ch2MidPeak_, AC::AnalogPeakOfAmplitude(AC::Omega(1500.0f, fs), 1.830206, 0.3), fs);
    AC::Load(ch2TrebleDip_, AC::AnalogPeakOfAmplitude(AC::Omega(6000.0f, fs), 0.7943282, 0.5), fs);
    AC::Load(crunchAirDip_, AC::AnalogPeakOfAmplitude(AC::Omega(18000.0f, fs), 0.6683439, 0.2), fs);
    AC::Load(stage2Shelf1_, AC::ZeroPoleShelf(45.5176544, 86.7321091, Db(5.6f)), fs);
    const double p2000 = Utils::PreWarpFreq(2000.0f, fs);
    AC::Load(stage2Shelf2_, AC::ZeroPoleShelf(p2000 * 7.04984999, p2000 * 5.599895, Db(-2.0f)), fs);
    AC::Load(stage2Blocker_, AC::OnePoleHighPass(2.0 * std::numbers::pi * 19.0), fs);
    // Both coupling filters are band-pass shapes, with only b1 nonzero, and both stay loaded so
    // that Process can pick one by highGain_. Their peak gains are b1 / a1: 1.038 / 4.020 = 0.258
    // for low and 0.663 / 1.526 = 0.434 for high.
    AC::Load(ch2CouplingLow_, Second(0.0, 1.03822994, 0.0, 9400.0, 4.02038002, 0.000200066919), fs);
    AC::Load(ch2CouplingHigh_, Second(0.0, 0.662699997, 0.0, 1880.0, 1.52609003, 8.01866991e-05), fs);
    AC::Load(ch2Cathode2_, First(17.3805389, 0.362217993, 17.3805389, 0.5), fs);
    AC::Load(ch2Stage3Blocker_, AC::OnePoleHighPass(2.0 * std::numbers::pi * 15.0), fs);
    AC::Load(ch2LowPass1_, AC::OnePoleLowPass(AC::Omega(3000.0f, fs)), fs);
    AC::Load(ch2LowPass2_, AC::OnePoleLowPass(AC::Omega(14000.0f, fs), Db(-1.8f)), fs);
    const double w260 = AC::Omega(260.0f, fs);
    // Tilts the spectrum around 260 Hz: the DC gain is 0.5957 / 1.6788 = 0.355 (-9 dB), while far
    // above the corner it tends to 1.679 (+4.5 dB).
    AC::Load(ch1Net260_,
             Second(0.595662117, 1.2956867 / (0.3 * w260), 1.678804 / (w260 * w260), 1.67880404,
                    1.2956867 / (0.3 * w260), 1.0 / (w260 * w260)),
             fs);
    AC::Load(ch1SubDip_, AC::AnalogPeakOfAmplitude(AC::Omega(32.0f, fs), 0.84139514, 0.7), fs);
    AC::Load(crunchLowPass_, AC::OnePoleLowPass(AC::Omega(4000.0f, fs)), fs);
    AC::Load(ch2MidDip_, AC::AnalogPeakOfAmplitude(AC::Omega(300.0f, fs), 0.7717915, 1.0), fs);
    AC::Load(outShelf1_, AC::ZeroPoleShelf(1066.84802, 1791.02881, Db(-7.5f)), fs);
    AC::Load(outShelf2_, AC::ZeroPoleShelf(71.9069977, 123.529633, Db(-7.3f)), fs);
    AC::Load(outBlocker_, AC::OnePoleHighPass(2.0 * std::numbers::pi * 15.0), fs);
    AC::Load(powerAmpBlocker_, AC::OnePoleHighPass(2.0 * std::numbers::pi * 15.0), fs);
    AC::Load(ch2OutLowPass_, AC::OnePoleLowPass(AC::Omega(8000.0f, fs)), fs);
    AC::Load(ch2OutPeak_, AC::AnalogPeakOfAmplitude(AC::Omega(200.0f, fs), 1.1220185, 1.0), fs);
    float b[3], a[2];
    // The 0.45 * fs limit keeps the cutoff below half the sample rate at low rates: at 44100 Hz it
    // can be at most 19845 Hz, under the 22050 Hz limit. Both guards share this one design but
    // keep their own state.
    TK::Filter::MakeButterworthLowPass(b, a, 1.0f, std::min(kGuardHz, 0.45f * fs), fs);
    for (auto& guard : guards_)
        guard.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Amp::AntiAliasing(TK::AntiAliasingLevel level) noexcept
{
    // The guards start from silence with the shapers whenever the switch moves.
    if ((level != TK::AntiAliasingLevel::kOff) != shapers_[0].Enabled() && life_.IsInitialised())
        for (auto& guard : guards_)
            guard.Reset();
    // Must come after the test above, which compares the requested level with the shapers' old
    // state. Moving between two levels that are both on leaves the guards running.
    shapers_.Enable(level);
}

// The sections GainMode recomputes (their formulas do not change with the mode).
void Amp::UpdateModeSections()
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    AC::Load(bottomPeak_, AC::AnalogPeakOfAmplitude(AC::Omega(70.0f, fs), 1.2956867, 0.5), fs);
    AC::Load(ch2Cathode1_, First(1422.40649, 3.81092143, 1422.40649, 2.0), fs);
    AC::Load(ch2BottomShelf_, AC::ZeroPoleShelf(2987.45361, 1189.32666), fs);
}

// Both channels run these two shelves with different settings, so they have to be redesigned when
// the channel changes. Channel 2 uses 4 dB at 10 Hz and -2 dB at 1000 Hz, channel 1 uses 3 dB at
// 10 Hz and -1 dB at 1500 Hz.
void Amp::UpdateChannelShelves()
{
    if (!life_.Designable())
        return;
    AC::Load(levelShelf_, ShelfAt(10.0, channel2_ ? 4.0f : 3.0f), life_.SampleRate());
    AC::Load(midShelf_, ShelfAt(channel2_ ? 1000.0 : 1500.0, channel2_ ? -2.0f : -1.0f), life_.SampleRate());
}

void Amp::UpdateChannel1GainNetwork() { UpdateChannel1GainNetwork(bottom_, bright_); }

// Designs the one network picked by the arguments rather than by the members, which lets
// SetSampleRate fill all four. A gain taper of x = 0 makes every numerator zero, so the network is
// silent, while the leading denominator term stays nonzero.
void Amp::UpdateChannel1GainNetwork(bool bottom, bool bright)
{
    if (!life_.Designable())
        return;
    const double x = AC::AudioTaper(gain1_);
    // With bottom on, the networks pass DC. Numerator and denominator are both negative, so the
    // gain is positive: x = 0.5 gives -500 / -1400 = 0.357.
    if (bottom) {
        // The bright version keeps its treble gain at 10 / 19 = 0.526 for any x between 0 and 1
        // except 0, because the s terms scale together. At x = 0.5 the lows pass at 0.357 and the
        // highs at 0.526; without bright the numerator has no s term and the highs fall away.
        if (bright)
            AC::Load(
                ch1Net1Bright_,
                First(-100.0 * x, x * (0.01 * x - 0.011), x * (100.0 * x - 110.0) - 110.0, x * (0.019 * x - 0.0209)),
                life_.SampleRate());
        else
            AC::Load(ch1Net1_, First(-1000.0 * x, 0.0, x * (1000.0 * x - 1100.0) - 1100.0, x * (0.09 * x - 0.099)),
                     life_.SampleRate());
    } else {
        // With bottom off, b0 is zero, so these networks block DC and thin the lows. The bright
        // one again holds a fixed treble ratio, 0.0033 / 0.0062898 = 0.525, whatever the nonzero
        // gain.
        if (bright)
            AC::Load(ch1Net2Bright_,
                     Second(0.0, 30.0 * x, x * (0.0033 - 0.003 * x), 2000.0 * (x + 1.0), x * (33.2 - 30.2 * x) + 33.22,
                            x * (0.0062898 - 0.005718 * x)),
                     life_.SampleRate());
        else
            AC::Load(ch1Net2_,
                     Second(0.0, 15000.0 * x, 0.0, 1000000.0 * (x + 1.0), x * (16590.0 - 15000.0 * x) + 16500.0,
                            x * (1.485 - 1.35 * x)),
                     life_.SampleRate());
    }
}

void Amp::UpdateChannel2GainNetwork()
{
    if (!life_.Designable())
        return;
    // At x = 0 the numerator vanishes and the channel is silent, while a0 = 737900 keeps the
    // filter defined. For other settings the treble ratio stays at 0.24299 / 0.43932593 = 0.553,
    // so turning the gain down takes away more mids than highs.
    const double x = AC::AudioTaper(gain2_);
    AC::Load(ch2Net_,
             Second(0.0, 2209.0 * x, x * (0.24299 - 0.2209 * x), x * (2307900.0 - 1470000.0 * x) + 737900.0,
                    x * (7764.541 - 7062.69 * x) + 2454.199 + 267.289, x * (0.43932593 - 0.3993872 * x)),
             life_.SampleRate());
}

namespace {
// The clamped bass knob (written back) and its taper.
double BassTaper(float& bass)
{
    // The floor of 0.01 keeps the taper off its zero end. Because the member itself is
    // overwritten, later designs start from the limited value.
    bass = std::clamp(bass, 0.01f, 1.0f);
    return AC::DoubleAudioTaper(bass);
}
} // namespace

// The treble knob follows highGain_, so GainMode must redo the channel 1 stacks as well as the
// knobs. The bass limit is applied even when no design is possible yet.
void Amp::UpdateToneEQ1Style0()
{
    const double l = BassTaper(bass1_);
    if (life_.Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch1Stack_[0], kCh1Style0, {l, mid1_, highGain_ ? treble1Crunch_ : treble1Clean_}, life_.SampleRate());
}

void Amp::UpdateToneEQ1Style1()
{
    const double l = BassTaper(bass1_);
    if (life_.Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch1Stack_[1], kCh1Style1, {l, mid1_, highGain_ ? treble1Crunch_ : treble1Clean_}, life_.SampleRate());
}

// The mid knob follows style_, and the same choice goes into both channel 2 stacks. That is why
// Style has to redesign them, whereas channel 1 needs only a different pick in Process.
void Amp::UpdateToneEQ2Style0()
{
    const double l = BassTaper(bass2_);
    if (life_.Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch2Stack_[0], kCh2Style0, {l, style_ ? mid2Focused_ : mid2Open_, treble2_}, life_.SampleRate());
}

void Amp::UpdateToneEQ2Style1()
{
    const double l = BassTaper(bass2_);
    if (life_.Designable())
        AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(
            ch2Stack_[1], kCh2Style1, {l, style_ ? mid2Focused_ : mid2Open_, treble2_}, life_.SampleRate());
}

void Amp::UpdateChannel1Stacks()
{
    UpdateToneEQ1Style0();
    UpdateToneEQ1Style1();
}

void Amp::UpdateChannel2Stacks()
{
    UpdateToneEQ2Style0();
    UpdateToneEQ2Style1();
}

void Amp::UpdatePresence()
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    // Squaring the knob makes the lower half of its travel gentle: the amplitude is 1 at 0, 10^0.1
    // = 1.26 at 0.5 and 10^0.4 = 2.51 at 1.
    const double a = std::pow(10.0, 16.0 * presence_ * presence_ / 40.0);
    AC::Load(presencePeak_, AC::AnalogPeakOfAmplitude(AC::Omega(12000.0f, fs), a, 0.1), fs);
}

void Amp::UpdateDepth()
{
    if (!life_.Designable())
        return;
    // The knob is scaled to 0.7 of its travel before squaring, so full depth gives 14.5 * 0.49 =
    // 7.105 and an amplitude of 10^(7.105 / 40) = 1.51.
    const double d2 = static_cast<double>(depth_) * depth_ * 0.7 * 0.7;
    const float fs = life_.SampleRate();
    AC::Load(depthPeak_, AC::AnalogPeakOfAmplitude(AC::Omega(100.0f, fs), std::pow(10.0, 14.5 * d2 / 40.0), 0.25), fs);
}

// Four volume knobs share one gain. Only the knob for the current channel and gain mode counts, so
// both switches must call this.
void Amp::UpdateVolumeGain()
{
    if (channel2_)
        volumeGain_ = highGain_ ? VolumeTaper(volume2High_, -10.0f) : VolumeTaper(volume2Low_, -10.0f);
    else
        volumeGain_ = highGain_ ? VolumeTaper(volume1Crunch_, -8.0f) : VolumeTaper(volume1Clean_, -11.0f);
}

void Amp::UpdateChannel1Level() { channel1Level_ = Db(highGain_ ? -13.0f : -18.0f); }

void Amp::Gain1(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain1_)
        return;
    gain1_ = x;
    // On channel 2 the value is only stored; Channel(false) designs the network from it later.
    if (!channel2_)
        UpdateChannel1GainNetwork();
}

void Amp::Gain2(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain2_)
        return;
    gain2_ = x;
    UpdateChannel2GainNetwork();
}

void Amp::Volume1Clean(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume1Clean_ = x;
    // A knob that is not in use is only remembered, and UpdateVolumeGain picks it up once Channel
    // or GainMode selects it.
    if (!channel2_ && !highGain_)
        UpdateVolumeGain();
}

void Amp::Volume1Crunch(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume1Crunch_ = x;
    if (!channel2_ && highGain_)
        UpdateVolumeGain();
}

void Amp::Volume2Low(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume2Low_ = x;
    if (channel2_ && !highGain_)
        UpdateVolumeGain();
}

void Amp::Volume2High(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume2High_ = x;
    if (channel2_ && highGain_)
        UpdateVolumeGain();
}

// Skips the filter design when the value has not moved. The member is written before update()
// because the update reads it, and update must name a member function that takes no arguments.
#define TW_CHANNEL_KNOB(Name, member, update)                                                                          \
    void Amp::Name(float x)                                                                                            \
    {                                                                                                                  \
        x = AmpCommon::KnobTravel(x);                                                                                  \
        if (x == member)                                                                                               \
            return;                                                                                                    \
        member = x;                                                                                                    \
        update();                                                                                                      \
    }
// Each tone knob redoes both style stacks of its channel, so the stack not in use is ready when
// Style switches to it.
TW_CHANNEL_KNOB(Bass1, bass1_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Mid1, mid1_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Treble1Clean, treble1Clean_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Treble1Crunch, treble1Crunch_, UpdateChannel1Stacks)
TW_CHANNEL_KNOB(Bass2, bass2_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Mid2Open, mid2Open_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Mid2Focused, mid2Focused_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Treble2, treble2_, UpdateChannel2Stacks)
TW_CHANNEL_KNOB(Presence, presence_, UpdatePresence)
TW_CHANNEL_KNOB(DepthPunch, depth_, UpdateDepth)
#undef TW_CHANNEL_KNOB

void Amp::Style(bool on)
{
    style_ = on;
    UpdateChannel2Stacks();
}

void Amp::Bottom(bool on)
{
    bottom_ = on;
    // Clears the pair of networks about to be used, which may still hold samples from the last
    // time they ran.
    if (on) {
        ch1Net1_.Reset();
        ch1Net1Bright_.Reset();
    } else {
        ch1Net2_.Reset();
        ch1Net2Bright_.Reset();
    }
    // Needed because Gain1 refreshes only the network selected at the time, so the newly selected
    // one may have been designed for an older gain.
    UpdateChannel1GainNetwork();
}

void Amp::Bright(bool on)
{
    bright_ = on;
    // Same rule as in Bottom, with the pairs split by bright: the side being switched in starts
    // from silence.
    if (on) {
        ch1Net1Bright_.Reset();
        ch1Net2Bright_.Reset();
    } else {
        ch1Net1_.Reset();
        ch1Net2_.Reset();
    }
    UpdateChannel1GainNetwork();
}

void Amp::Channel(bool two)
{
    // Set first, because the trim, volume and shelf updates below all read it.
    channel2_ = two;
    UpdateTrimGains();
    if (!two) {
        UpdateChannel1Level();
        // These filters stood still while channel 2 was playing, so their old state would be heard
        // as a burst on return.
        for (auto* f : {&ch1Net1_, &ch1Net1Bright_})
            f->Reset();
        for (auto* f : {&ch1Net2_, &ch1Net2Bright_, &bottomPeak_})
            f->Reset();
        ch1Stack_[0].Reset(), ch1Stack_[1].Reset();
        UpdateVolumeGain();
        // The crunch filters run only in high gain; in the other case GainMode clears them when it
        // turns that on.
        if (highGain_)
            crunchLowPass_.Reset(), crunchAirDip_.Reset();
        // Catches up with Gain1 moves that were only stored while channel 2 was active.
        UpdateChannel1GainNetwork();
    } else {
        ch2Net_.Reset(), ch2Cathode1_.Reset(), ch2Cathode2_.Reset();
        ch2Stack_[0].Reset(), ch2Stack_[1].Reset();
        ch2BottomShelf_.Reset(), ch2MidDip_.Reset();
        UpdateVolumeGain();
        UpdateChannel2GainNetwork();
    }
    UpdateChannelShelves();
}

void Amp::GainMode(bool high)
{
    // Must be set before the updates, since the channel 1 treble choice, the channel 1 level and
    // the volume all depend on it.
    highGain_ = high;
    UpdateModeSections();
    UpdateChannel1Stacks();
    UpdateChannel2Stacks();
    UpdateChannel1Level();
    UpdateVolumeGain();
    if (!channel2_ && high)
        crunchLowPass_.Reset(), crunchAirDip_.Reset();
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // This is the only read of in; each later step works on out in place. The order of the steps
    // matters because the waveshapers are nonlinear, so a filter moved across one changes the
    // distortion.
    AC::ScaleBlock(in, out, n, preGain_);
    if (channel2_) {
        ch2MidPeak_.Process(out, n);
        ch2TrebleDip_.Process(out, n);
    }
    inputShelf1_.Process(out, n);
    inputShelf2_.Process(out, n);
    AC::ShapeBlock(shapers_[0], clip1_, out, n);
    // A lopsided curve can add a DC offset, which would shift the working point of the next
    // waveshaper; this high-pass removes it.
    stage1Blocker_.Process(out, n);
    if (!channel2_) {
        if (highGain_)
            crunchAirDip_.Process(out, n);
        if (bottom_) {
            bottomPeak_.Process(out, n);
            (bright_ ? ch1Net1Bright_ : ch1Net1_).Process(out, n);
        } else {
            (bright_ ? ch1Net2Bright_ : ch1Net2_).Process(out, n);
        }
    } else {
        ch2Net_.Process(out, n);
    }
    stage2Shelf1_.Process(out, n);
    stage2Shelf2_.Process(out, n);
    AC::ShapeBlock(shapers_[1], clip2_, out, n);
    stage2Blocker_.Process(out, n);
    if (!channel2_) {
        // Channel 1 has just this level here, 5 dB higher in high gain, in place of the extra
        // filters and third waveshaper that channel 2 runs.
        AC::ScaleBlock(out, n, channel1Level_);
    } else {
        (highGain_ ? ch2CouplingHigh_ : ch2CouplingLow_).Process(out, n);
        ch2Cathode1_.Process(out, n);
        ch2Cathode2_.Process(out, n);
        AC::ShapeBlock(shapers_[2], clip3_, out, n);
        ch2Stage3Blocker_.Process(out, n);
        ch2LowPass1_.Process(out, n);
        ch2LowPass2_.Process(out, n);
    }
    levelShelf_.Process(out, n);
    AC::ShapeBlock(shapers_[3], clip4_, out, n);
    midShelf_.Process(out, n);
    if (!channel2_) {
        ch1Net260_.Process(out, n);
        ch1SubDip_.Process(out, n);
        if (highGain_)
            crunchLowPass_.Process(out, n);
        ch1Stack_[style_ ? 1 : 0].Process(out, n);
    } else {
        ch2MidDip_.Process(out, n);
        ch2Stack_[style_ ? 1 : 0].Process(out, n);
        // Channel 2 keeps a separate bottom switch for each gain mode, independent of bottom_,
        // which belongs to channel 1.
        if (highGain_ ? hlBottom_ : llBottom_)
            ch2BottomShelf_.Process(out, n);
    }
    // Volume comes before the last two waveshapers, so it sets how hard they are driven as well as
    // how loud the result is.
    AC::ScaleBlock(out, n, volumeGain_);
    outShelf1_.Process(out, n);
    outShelf2_.Process(out, n);
    // Read once so that both guards follow the same decision throughout the block.
    const bool guarded = shapers_[4].Enabled();
    // The low-pass has to precede the waveshaper: it limits the highs that would otherwise create
    // harmonics above half the sample rate.
    if (guarded)
        guards_[0].Process(out, n);
    AC::ShapeBlock(shapers_[4], clip6_, out, n);
    outBlocker_.Process(out, n);
    presencePeak_.Process(out, n);
    depthPeak_.Process(out, n);
    // Adds a fixed 21 dB, a factor of about 11.2, to the trim to drive the output curve.
    AC::ScaleBlock(out, n, powerAmpInGain_);
    if (guarded)
        guards_[1].Process(out, n);
    AC::ShapeBlock(shapers_[5], outputClip_, out, n);
    powerAmpBlocker_.Process(out, n);
    if (channel2_) {
        ch2OutLowPass_.Process(out, n);
        ch2OutPeak_.Process(out, n);
    }
    // Applied after the last curve, so the output trim changes loudness without changing the
    // distortion.
    AC::ScaleBlock(out, n, powerAmpOutGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::EnglPowerball

TONEWELL_REGISTER_AMP(27, Vorn::Dorvek::FX::TWMO::EnglPowerball::Amp)
