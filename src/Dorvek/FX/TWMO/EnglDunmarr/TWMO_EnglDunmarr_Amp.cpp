/*
 * Models a guitar amplifier with a clean and a lead channel and two voicings of each. Process
 * scales the block into out and works on it there: curve stages alternate with filter runs,
 * followed by a tone stack, a volume factor, presence on the lead channel and an output curve.
 * Setters store a gain or knob position and recompute only what depends on it. Filters are
 * designed for the channel mode in use, so a channel or mode switch designs the newly selected
 * runs and then clears the state. Filter design is skipped until life_ allows it.
 */
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Tables.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr {

namespace AC = AmpCommon;
namespace Filter = TK::Filter;
using TK::Utils;

namespace {

constexpr double kLeadVolumeTaper = 250000.0;
// The output curve saturates at ±28.77, which the default +8 dB output trim over 29.45 took
// to 2.45, far past the chain's final clip: the lead channel at its factory knobs
// saturates it on an ordinary guitar. 9 dB less keeps a saturated curve at 0.87 and the
// head level with its peers; the trim reads back as set.
constexpr float kPowerAmpOutScale = 1.0f / 29.45f * 0.35481339f; // -9 dB

// The lead volume pot loading the stack: its wiper leg in parallel with the next grid.
double LeadVolumeDivider(double v)
{
    // The fixed leg is 220k and 100k in series, 320k together. At v = 1 the result is 250000 x
    // 320000 / 570000, about 140351 ohms; at v = 0 it is 0.
    return v * kLeadVolumeTaper * 320000.0 / (v * kLeadVolumeTaper + 220000.0 + 100000.0);
}

float Gain(float dB) { return Utils::dB2Linear(dB); }

// The fixed stage gains of the signal path.
const float kLeadInput0 = Gain(5.0f), kLeadInput1 = Gain(18.0f), kLeadMode1Cut = Gain(-19.0f);
const float kCleanGainTrim = Gain(-3.0f), kStackMakeUp = Gain(27.1f), kPowerAmpDrive = Gain(5.0f);
// Both already contain the factor 0.5 that Process uses alone outside mode 1.
const float kCleanMode1Level = 0.5f * Gain(14.0f), kLeadMode1Level = 0.5f * Gain(20.0f);
const float kCleanMode1Drive = Gain(-8.0f), kLeadMode1Drive = Gain(-18.0f), kCleanOutputLift = Gain(5.0f);
} // namespace

template <std::size_t N>
void SectionRun<N>::Initialize()
{
    for (auto& s : sections)
        s.Initialize();
}

template <std::size_t N>
void SectionRun<N>::Deinitialize()
{
    for (auto& s : sections)
        s.Deinitialize();
}

template <std::size_t N>
void SectionRun<N>::Reset() noexcept
{
    for (auto& s : sections)
        s.Reset();
}

template <std::size_t N>
void SectionRun<N>::Design(float fs) noexcept
{
    // designs must point at a table before this is called. The constructor sets it for eleven
    // runs; the two presence runs are given none there and use the overload that takes a list.
    Design(*designs, fs);
}

template <std::size_t N>
void SectionRun<N>::Design(const std::array<SectionDesign, N>& list, float fs) noexcept
{
    for (std::size_t i = 0; i < N; ++i) {
        const SectionDesign& d = list[i];
        const float hz = d.preWarp ? Utils::PreWarpFreq(d.hz, fs) : d.hz;
        // This gain has no effect on the Mitra shelves and the peak, which are built with a fixed
        // gain of 1.
        const float gain = Utils::dB2Linear(d.gainDb);
        // The first-order shapes fill only b1 and a1, copied over after the switch. b[2] and a[1]
        // then keep their zeros, so one second-order section can run either kind.
        float b[3] = {}, a[2] = {};
        float b1[2], a1[1];
        switch (d.shape) {
        case Shape::LowPass: Filter::MakeAnalogLowPass(b1, a1, gain, hz, fs); break;
        case Shape::HighPass: Filter::MakeAnalogHighPass(b1, a1, gain, hz, fs); break;
        case Shape::MitraLowShelf: Filter::MakeAnalogShelfLowMitra(b1, a1, 1.0f, d.dB, hz, fs); break;
        case Shape::MitraHighShelf: Filter::MakeAnalogShelfHighMitra(b1, a1, 1.0f, d.dB, hz, fs); break;
        case Shape::LowShelf: Filter::MakeRBJLowShelving(b, a, gain, d.dB, hz, d.shape2, fs); break;
        case Shape::HighShelf: Filter::MakeRBJHighShelving(b, a, gain, d.dB, hz, d.shape2, fs); break;
        case Shape::Peak: Filter::MakeRBJPeaking(b, a, 1.0f, d.dB, hz, d.shape2, fs); break;
        }
        if (d.shape == Shape::LowPass || d.shape == Shape::HighPass || d.shape == Shape::MitraLowShelf ||
            d.shape == Shape::MitraHighShelf)
            b[0] = b1[0], b[1] = b1[1], a[0] = a1[0];
        sections[i].SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    }
}

template <std::size_t N>
void SectionRun<N>::Process(float* io, int n) noexcept
{
    for (auto& s : sections)
        s.Process(io, n);
}

float Amp::OutputBound() noexcept
{
    // The output curve's end, the clean channel's last lift, the default output trim.
    return VOutClipper::kSaturation * Gain(5.0f) * Gain(8.0f) * kPowerAmpOutScale;
}

Amp::Amp() : powerAmpOut_(kPowerAmpOutScale)
{
    preGain_.SetDb(-20.0f);
    powerAmpIn_.SetDb(-27.0f);
    powerAmpOut_.SetDb(8.0f);
    cleanShelf_.designs = &kCleanShelf;
    clean1Pre_.designs = &kClean1Pre;
    clean1Mid_.designs = &kClean1Mid;
    clean1Post_.designs = &kClean1Post;
    clean0Pre_.designs = &kClean0Pre;
    clean0Post_.designs = &kClean0Post;
    leadShared_.designs = &kLeadShared;
    lead1Mid_.designs = &kLead1Mid;
    lead1Post_.designs = &kLead1Post;
    lead0Mid_.designs = &kLead0Mid;
    lead0Post_.designs = &kLead0Post;
}

Amp::~Amp()
{
    // Covers an amp destroyed without a prior Deinitialize, and avoids taking it down twice when
    // the wrapper has already done so.
    if (life_.IsInitialised())
        Deinitialize();
}

// Names the runs in one place so that Initialize, Deinitialize and Reset treat the same set; a new
// run has to be added here. It expands to several statements, so it must not be the unbraced body
// of an if or a loop.
#define TW_EACH_RUN(call)                                                                                              \
    cleanShelf_.call;                                                                                                  \
    clean1Pre_.call;                                                                                                   \
    clean1Mid_.call;                                                                                                   \
    clean1Post_.call;                                                                                                  \
    clean0Pre_.call;                                                                                                   \
    clean0Post_.call;                                                                                                  \
    leadShared_.call;                                                                                                  \
    lead1Mid_.call;                                                                                                    \
    lead1Post_.call;                                                                                                   \
    lead0Mid_.call;                                                                                                    \
    lead0Post_.call;                                                                                                   \
    presence0_.call;                                                                                                   \
    presence1_.call

void Amp::Initialize()
{
    using namespace PreAmpClippers;
    AC::InitializeFlatCurve(triode_, gcClip12AX7Table, kTriodeMin, kTriodeMax);
    AC::InitializeFlatCurve(stage2_, gcClip2Table, -1.0f, 1.0f);
    AC::InitializeFlatCurve(output_, VOutClipper::pTable5, -VOutClipper::kRange, VOutClipper::kRange);
    // Each PinOrigin repeats the range its curve was built with, so a changed range must be
    // changed in both calls.
    AC::PinOrigin(triode_, kTriodeMin, kTriodeMax);
    AC::PinOrigin(stage2_, -1.0f, 1.0f);
    AC::PinOrigin(output_, -VOutClipper::kRange, VOutClipper::kRange);
    TW_EACH_RUN(Initialize());
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Amp::Deinitialize()
{
    triode_.Deinitialize();
    stage2_.Deinitialize();
    output_.Deinitialize();
    TW_EACH_RUN(Deinitialize());
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::Reset()
{
    TW_EACH_RUN(Reset());
    AmpCommon::ResetAll(Sections());
    // The shapers carry state from block to block as the filters do, so they are cleared along
    // with them.
    shapers_.Reset();
}

#undef TW_EACH_RUN

void Amp::SetSampleRate(float fs)
{
    if (fs == life_.SampleRate())
        return;
    // The rate has to be stored first, because the design steps below read it from life_. Only the
    // current mode's runs are designed for each channel; ChannelChanged catches up on the others.
    life_.SetSampleRate(fs);
    UpdateFiltersClean();
    UpdateFiltersLead();
    UpdateToneStacks();
    UpdateVolumeFactor();
    UpdatePresence();
}

void Amp::GainClean(float x)
{
    x = AmpCommon::KnobTravel(x);
    // No filter depends on this gain. Process reads it for the next block, so nothing is
    // redesigned.
    cleanGain_ = AC::AudioTaper(x);
}

void Amp::GainLead(float x)
{
    x = AmpCommon::KnobTravel(x);
    leadGain_ = AC::AudioTaper(x);
}

void Amp::VolumeLead(float x)
{
    x = AmpCommon::KnobTravel(x);
    leadVolume_ = x;
    // The lead volume pot both loads the tone stack and divides the signal, so the stacks and the
    // factor are recomputed together.
    UpdateToneStacks();
    UpdateVolumeFactor();
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The comparison comes after KnobTravel because bass_ is stored in that form. A repeated
    // setting then skips the redesign of both stacks.
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneStacks();
}

void Amp::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateToneStacks();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    UpdateToneStacks();
}

void Amp::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == presence_)
        return;
    presence_ = x;
    UpdatePresence();
}

void Amp::ChannelSelect(int channel)
{
    if (channel == channel_)
        return;
    channel_ = channel;
    ChannelChanged();
}

void Amp::ChannelMode(int mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    ChannelChanged();
}

void Amp::ChannelChanged()
{
    // Only the channel now in use is designed. The other may keep coefficients of an earlier mode,
    // which is harmless because switching to it passes through here again.
    if (Lead())
        UpdateFiltersLead();
    else
        UpdateFiltersClean();
    UpdateToneStacks();
    UpdateVolumeFactor();
    // The newly selected runs still hold state from their last use, which would otherwise sound in
    // the next block.
    Reset();
}

void Amp::UpdateFiltersClean()
{
    if (!life_.Designable())
        return;
    cleanShelf_.Design(life_.SampleRate());
    if (ModeOne()) {
        clean1Pre_.Design(life_.SampleRate());
        clean1Mid_.Design(life_.SampleRate());
        clean1Post_.Design(life_.SampleRate());
    } else {
        clean0Pre_.Design(life_.SampleRate());
        clean0Post_.Design(life_.SampleRate());
    }
}

void Amp::UpdateFiltersLead()
{
    if (!life_.Designable())
        return;
    leadShared_.Design(life_.SampleRate());
    if (ModeOne()) {
        lead1Mid_.Design(life_.SampleRate());
        lead1Post_.Design(life_.SampleRate());
    } else {
        lead0Mid_.Design(life_.SampleRate());
        lead0Post_.Design(life_.SampleRate());
    }
}

double Amp::StackLoad() const noexcept
{
    // The load falls from 720000 at v = 0 (0 + 250000 + 470000) to about 610351 at v = 1 (140351 +
    // 0 + 470000).
    if (channel_ == 1) {
        const double v = leadVolume_;
        return LeadVolumeDivider(v) + (1.0 - v) * kLeadVolumeTaper + 470000.0;
    }
    // A mode other than 0 or 1 gets the same 1000000 as an unknown channel.
    if (channel_ == 0)
        return mode_ == 1 ? 191549.3583689795 : (mode_ == 0 ? 308571.4285714286 : 1000000.0);
    return 1000000.0;
}

void Amp::UpdateToneStacks()
{
    if (!life_.Designable())
        return;
    // Bass and mid stop at 0.001, so neither enters the stack as an exact zero; only bass goes
    // through the audio taper.
    const std::array<double, 4> v = {AC::AudioTaperD(std::clamp(bass_, 0.001f, 1.0f)), std::clamp(mid_, 0.001f, 1.0f),
                                     treble_, StackLoad()};
    // Both stacks are loaded although Process runs one of them, so contour_ can change without a
    // new design.
    AC::LoadStack<Filter::FilterOrder3_NEON, 4>(plainStack_, kPlainStack, v, life_.SampleRate());
    AC::LoadStack<Filter::FilterOrder3_NEON, 4>(contourStack_, kContourStack, v, life_.SampleRate());
}

void Amp::UpdateVolumeFactor()
{
    if (Lead()) {
        // The divisor is the same sum as the lead case of StackLoad. At v = 1 the factor is 140351
        // / 610351 x 0.3125, about 0.072; at v = 0 it is 0.
        const double v = leadVolume_, d = LeadVolumeDivider(v);
        volumeFactor_ = static_cast<float>(d / ((1.0 - v) * kLeadVolumeTaper + d + 470000.0) * 0.3125);
    } else {
        volumeFactor_ = ModeOne() ? 0.049070787f : 0.18518518f;
    }
}

void Amp::UpdatePresence()
{
    if (!life_.Designable())
        return;
    // Both runs are redesigned whichever mode is on, which is why ChannelChanged has no need to
    // call UpdatePresence.
    presence0_.Design({HS(0, 11.8f * presence_, 3000, 0.54f)}, life_.SampleRate());
    presence1_.Design({HS(0, 2.3f * presence_, 558, 1.9f), HS(0, 6.7f * presence_, 5920, 1.29f)}, life_.SampleRate());
}

void Amp::ProcessClipperScaled(const float* in, float* out, int n, float gainDb, float bias, float scaleDb,
                               const TK::LinearInterpCurve& curve, TK::OversampledShaper* shaper) noexcept
{
    // scaleDb sets how large a signal the curve sees: the input is divided by v and the result
    // multiplied back by it, with g as the stage gain. At -6.95 dB, v is about 0.45, so the curve
    // is driven about 2.2 times harder.
    const float v = Utils::dB2Linear(scaleDb), g = Utils::dB2Linear(gainDb);
    AC::ScaleBlock(in, out, n, 1.0f / v);
    // The curve about its operating point, its level there taken out.
    const TK::Driven<const TK::LinearInterpCurve&> shape{curve, 1.0f, bias, curve.Lookup(bias)};
    // Without a shaper the curve is applied sample by sample at the block's own rate.
    if (shaper)
        shaper->Process(out, n, shape);
    else
        for (int i = 0; i < n; ++i)
            out[i] = shape(out[i]);
    AC::ScaleBlock(out, n, v * g);
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // This step also carries the input into out; everything after it works in place.
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    if (Lead()) {
        AC::ScaleBlock(out, n, ModeOne() ? kLeadInput1 : kLeadInput0);
        // Each stage has a shaper of its own: 0 to 3 for lead, 4 to 7 for clean and 8 for the
        // output curve. Two stages of one path sharing an index would mix their states.
        ProcessClipperScaled(out, out, n, 33.6f, 0.15f, -6.95f, triode_, &shapers_[0]);
        leadShared_.Process(out, n);
        AC::ScaleBlock(out, n, leadGain_);
        ProcessClipperScaled(out, out, n, 33.6f, 0.1f, -13.35f, stage2_, &shapers_[1]);
        if (ModeOne()) {
            // Mode 1 puts an extra triode stage here, with a 19 dB cut ahead of it.
            AC::ScaleBlock(out, n, kLeadMode1Cut);
            ProcessClipperScaled(out, out, n, 35.05f, -0.8f, 0.0f, triode_, &shapers_[2]);
            lead1Mid_.Process(out, n);
        } else {
            lead0Mid_.Process(out, n);
        }
        ProcessClipperScaled(out, out, n, 30.75f, 0.35f, 12.95f, stage2_, &shapers_[3]);
        if (ModeOne())
            lead1Post_.Process(out, n);
        else
            lead0Post_.Process(out, n);
    } else {
        AC::ScaleBlock(out, n, 7.5f);
        ProcessClipperScaled(out, out, n, 33.0f, -0.55f, 13.25f, triode_, &shapers_[4]);
        cleanShelf_.Process(out, n);
        if (ModeOne())
            clean1Pre_.Process(out, n);
        else
            clean0Pre_.Process(out, n);
        AC::ScaleBlock(out, n, cleanGain_ * kCleanGainTrim);
        // Mode 1 has two more triode stages with a filter run between them, the other mode just
        // one.
        if (ModeOne()) {
            ProcessClipperScaled(out, out, n, 35.05f, -0.8f, 0.0f, triode_, &shapers_[5]);
            clean1Mid_.Process(out, n);
            ProcessClipperScaled(out, out, n, 34.1f, -0.1f, 6.1f, triode_, &shapers_[6]);
            clean1Post_.Process(out, n);
        } else {
            ProcessClipperScaled(out, out, n, 34.1f, -0.2f, 3.95f, triode_, &shapers_[7]);
            clean0Post_.Process(out, n);
        }
        // The clean volume acts ahead of the tone stack, while the lead volume acts after it
        // through volumeFactor_.
        AC::ScaleBlock(out, n, cleanVolume_);
    }
    if (contour_)
        contourStack_.Process(out, n);
    else
        plainStack_.Process(out, n);
    // The make-up gain of 27.1 dB is about 22.6, so the clean factor 0.185 comes to about 4.2.
    AC::ScaleBlock(out, n, volumeFactor_ * kStackMakeUp);
    if (Lead()) {
        if (ModeOne())
            presence1_.Process(out, n);
        else
            presence0_.Process(out, n);
    }
    const float modeLevel = ModeOne() ? (Lead() ? kLeadMode1Level : kCleanMode1Level) : 0.5f;
    const float k = ModeOne() ? (Lead() ? kLeadMode1Drive : kCleanMode1Drive) : 1.0f;
    // In mode 1 level and drive partly cancel: lead gets 0.5 at +20 - 18 dB, about 0.63, and clean
    // 0.5 at +14 - 8 dB, about 1.0.
    AC::ScaleBlock(out, n, modeLevel * powerAmpIn_.Gain() * kPowerAmpDrive * k);
    AC::ShapeBlock(shapers_[8], output_, out, n);
    // Coming after the output curve, this lift makes the clean channel louder without driving the
    // curve harder.
    if (!Lead())
        AC::ScaleBlock(out, n, kCleanOutputLift);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr

// Registration happens in a static initialiser of this source file. If the linker leaves its
// object file out, id 28 has no maker and SelectAmp installs the pass-through.
TONEWELL_REGISTER_AMP(28, Vorn::Dorvek::FX::TWMO::EnglDunmarr::Amp)
