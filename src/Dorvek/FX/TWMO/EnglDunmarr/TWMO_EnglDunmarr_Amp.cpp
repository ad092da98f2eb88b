#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr {

namespace AC = AmpCommon;
namespace Filter = TK::Filter;
using TK::Utils;

namespace PreAmpClippers {
constexpr unsigned kTriodePoints = 1601;
constexpr float kTriodeMin = -1.106696f, kTriodeMax = 1.844493f;
// The normalised triode: -1 V/V through 0, +0.8207 from about -1.0 down, -1.0 at the top.
const std::array<float, kTriodePoints> gcClip12AX7Table = AC::MonotoneTable<kTriodePoints>(
    {{kTriodeMin, 0.8207}, {-1.0, 0.8207}, {-0.8, 0.744285}, {-0.4, 0.390481}, {-0.05, 0.05}, {0.0, 0.0},
     {0.05, -0.05}, {0.4, -0.40617}, {0.8, -0.808059}, {1.2, -0.988084}, {1.5, -0.99743}, {kTriodeMax, -1.0}},
    kTriodeMin, kTriodeMax);
constexpr unsigned kStage2Points = 1001;
const std::array<float, kStage2Points> gcClip2Table = AC::MonotoneTable<kStage2Points>(
    {{-1.0, 0.863}, {-0.8, 0.79}, {-0.5, 0.492911}, {-0.05, 0.04988}, {0.0, 0.0}, {0.05, -0.04988}, {0.5, -0.480815},
     {0.8, -0.780928}, {1.0, -0.849}},
    -1.0, 1.0);
} // namespace PreAmpClippers

namespace VOutClipper {
constexpr unsigned kPoints = 1001;
constexpr float kRange = 3.0f;
constexpr float kSaturation = 28.7652f;
const AC::Anchor kHalf[] = {{0.5, 5.60954}, {1.0, 11.2752}, {1.5, 16.8403}, {2.0, 22.3}, {2.5, 26.4}, {3.0, kSaturation}};
const std::array<float, kPoints> pTable5 = AC::MonotoneTable<kPoints>(AC::OddSymmetric(kHalf), -kRange, kRange);
} // namespace VOutClipper

namespace {
using Shape = SectionDesign::Shape;
constexpr SectionDesign LP(float g, float hz, bool pw = false) { return {Shape::LowPass, g, 0.0f, hz, 0.0f, pw}; }
constexpr SectionDesign HP(float g, float hz) { return {Shape::HighPass, g, 0.0f, hz, 0.0f, false}; }
constexpr SectionDesign LS(float g, float dB, float hz, float s) { return {Shape::LowShelf, g, dB, hz, s, false}; }
constexpr SectionDesign HS(float g, float dB, float hz, float s, bool pw = false) { return {Shape::HighShelf, g, dB, hz, s, pw}; }
constexpr SectionDesign PK(float dB, float hz, float q, bool pw = false) { return {Shape::Peak, 0.0f, dB, hz, q, pw}; }
constexpr SectionDesign MLS(float dB, float hz) { return {Shape::MitraLowShelf, 0.0f, dB, hz, 0.0f, false}; }
constexpr SectionDesign MHS(float dB, float hz) { return {Shape::MitraHighShelf, 0.0f, dB, hz, 0.0f, false}; }
constexpr bool kPW = true;

const std::array<SectionDesign, 1> kCleanShelf = {LS(0, 2.4f, 548, 0.44f)};
const std::array<SectionDesign, 4> kClean1Pre = {LP(-9.5f, 4218), HP(0, 500), HP(-14, 197), HS(0, 12.2f, 8950, 0.66f)};
const std::array<SectionDesign, 4> kClean1Mid = {HP(0, 20), HS(-2.2f, -10.6f, 5560, 0.92f, kPW),
                                                 HS(0, 2.1f, 4170, 0.25f, kPW), PK(-6.4f, 14100, 0.57f)};
const std::array<SectionDesign, 2> kClean1Post = {HP(0, 20), MLS(3.1f, 109.85f)};
const std::array<SectionDesign, 4> kClean0Pre = {LP(-8.4f, 2813), HP(0, 646), LS(0, 1.2f, 130, 1), HS(0, 2.1f, 4170, 0.25f)};
const std::array<SectionDesign, 2> kClean0Post = {MHS(3.1f, 6262), HP(0, 20)};
const std::array<SectionDesign, 4> kLeadShared = {LS(0, 3.9f, 783, 0.48f), HP(-2.75f, 1058), LP(0, 14935, kPW),
                                                  HS(0, 3.7f, 3000, 0.25f, kPW)};
const std::array<SectionDesign, 2> kLead1Mid = {LP(0, 2955.55f, kPW), LP(-6.5f, 10995.44f, kPW)};
const std::array<SectionDesign, 5> kLead1Post = {HP(-2.75f, 20), LS(-1, -15, 33, 1.25f), LS(0, 2.5f, 380, 0.7f),
                                                 PK(-0.6f, 3000, 0.29f, kPW), HS(0, -7.5f, 2600, 0.2f, kPW)};
const std::array<SectionDesign, 1> kLead0Mid = {HP(8, 41)};
const std::array<SectionDesign, 4> kLead0Post = {HP(-2.75f, 20), LS(0, -5.4f, 35, 3), HS(0, -11.1f, 4650, 0.67f, kPW),
                                                 HS(0, -13.2f, 8200, 0.2f, kPW)};

using Term = AC::StackTerm<4, 7>;
// Columns B1 B2 B3 A0 A1 A2 A3; powers of (bass, mid, treble, load R).
const Term kPlainStack[] = {
    {{0, 0, 0, 0}, {0, 0, 0, 651100000000, 1040061725, 63060.492, 0}},
    {{1, 0, 0, 0}, {0, 0, 0, 8138750000000, 13000771574, 788256.15, 0}},
    {{0, 1, 0, 0}, {0, 0, 0, 0, 220440000, 346918.2904, 21.020164}},
    {{0, 0, 1, 0}, {0, 0, 0, 8138750000000, 16742521574, 5139577.52, 262.75205}},
    {{0, 0, 0, 1}, {5011, 0.407, 0, 32555000, 67036.0863, 20.85093912, 0.0010510082}},
    {{1, 1, 0, 0}, {0, 0, 0, 0, 2755499999, 4336478.63, 262.75205}},
    {{1, 0, 1, 0}, {0, 0, 0, 0, 46771875000, 54391517.12, 3284.400625}},
    {{0, 1, 1, 0}, {0, 0, 0, 0, -2244499999, -3802921.37, -246.25205}},
    {{1, 0, 0, 1}, {62637.5, 5.0875, 0, 0, 187912.5, 221.2239315, 0.0131376025}},
    {{0, 1, 0, 1}, {1000, 2.0594, 0.000154, 0, -9022, -15.23151452, -0.0008970082}},
    {{0, 0, 1, 1}, {137.5, 1.65, 0.00055, 0, 0, 0, 0}},
    {{0, 2, 0, 0}, {0, 0, 0, 0, -220440000, -346918.2904, -21.020164}},
    {{0, 0, 2, 0}, {0, 0, 0, 0, -446875000, -887147.25, -226.96575}},
    {{0, 2, 0, 1}, {0, -2.0044, -0.000154, 0, 0, -2.0044, -0.000154}},
    {{1, 1, 1, 0}, {0, 0, 0, 0, 0, 6236250, 206.25}},
    {{1, 1, 0, 1}, {0, 25.055, 0.001925, 0, 0, 25.055, 0.001925}},
    {{1, 0, 1, 1}, {0, 0, 0.006875, 0, 0, 0, 0}},
    {{0, 1, 1, 1}, {0, 0, -0.00055, 0, 0, 0, 0}},
    {{1, 0, 2, 0}, {0, 0, 0, 0, 0, -2578125, -2837.071875}},
    {{0, 1, 2, 0}, {0, 0, 0, 0, 0, 123750, 199.46575}},
    {{0, 2, 1, 0}, {0, 0, 0, 0, 0, -498900, -16.5}},
    {{0, 2, 2, 0}, {0, 0, 0, 0, 0, 0, 27.5}},
    {{1, 1, 2, 0}, {0, 0, 0, 0, 0, 0, -343.75}},
};
// Columns B1 B2 B3 A0 A1 A2 A3; powers of (bass, mid, treble, load R).
const Term kContourStack[] = {
    {{0, 0, 0, 0}, {0, 0, 0, 75200000000, 121813007, 10510.082, 0}},
    {{1, 0, 0, 0}, {0, 0, 0, 940000000000, 1522662587, 131376.025, 0}},
    {{0, 1, 0, 0}, {0, 0, 0, 0, 13790000, 22159.2764, 1.910924}},
    {{0, 0, 1, 0}, {0, 0, 0, 940000000000, 1834162587, 413466.32, 23.88655}},
    {{0, 0, 0, 1}, {627, 0.072, 0, 3760000, 7344.65035, 1.70046792, 9.55462e-05}},
    {{1, 1, 0, 0}, {0, 0, 0, 0, 172375000, 276990.955, 23.88655}},
    {{1, 0, 1, 0}, {0, 0, 0, 0, 3893749999, 3526128.687, 298.581875}},
    {{0, 1, 1, 0}, {0, 0, 0, 0, -140125000, -242690.295, -22.38655}},
    {{1, 0, 0, 1}, {7837.5, 0.9, 0, 0, 15675, 14.68704775, 0.0011943275}},
    {{0, 1, 0, 1}, {62.5, 0.1304, 1.4e-05, 0, -564.5, -0.97256382, -8.15462e-05}},
    {{0, 0, 1, 1}, {25, 0.275, 5e-05, 0, 0, 0, 0}},
    {{0, 2, 0, 0}, {0, 0, 0, 0, -13790000, -22159.2764, -1.910924}},
    {{0, 0, 2, 0}, {0, 0, 0, 0, -75000000, -138482.875, -20.63325}},
    {{0, 2, 0, 1}, {0, -0.1254, -1.4e-05, 0, 0, -0.1254, -1.4e-05}},
    {{1, 1, 1, 0}, {0, 0, 0, 0, 0, 389375, 18.75}},
    {{1, 1, 0, 1}, {0, 1.5675, 0.000175, 0, 0, 1.5675, 0.000175}},
    {{1, 0, 1, 1}, {0, 0, 0.000625, 0, 0, 0, 0}},
    {{0, 1, 1, 1}, {0, 0, -5e-05, 0, 0, 0, 0}},
    {{1, 0, 2, 0}, {0, 0, 0, 0, 0, -312500, -257.915625}},
    {{0, 1, 2, 0}, {0, 0, 0, 0, 0, 11250, 18.13325}},
    {{0, 2, 1, 0}, {0, 0, 0, 0, 0, -31150, -1.5}},
    {{0, 2, 2, 0}, {0, 0, 0, 0, 0, 0, 2.5}},
    {{1, 1, 2, 0}, {0, 0, 0, 0, 0, 0, -31.25}},
};

constexpr double kLeadVolumeTaper = 250000.0;
// The output curve saturates at ±28.77, which the default +8 dB output trim over 29.45 took
// to 2.45, far past the chain's final clip: the lead channel at its factory knobs
// saturates it on an ordinary guitar. 9 dB less keeps a saturated curve at 0.87 and the
// head level with its peers; the trim reads back as set.
constexpr float kPowerAmpOutScale = 1.0f / 29.45f * 0.35481339f; // -9 dB

// The lead volume pot loading the stack: its wiper leg in parallel with the next grid.
double LeadVolumeDivider(double v)
{
    return v * kLeadVolumeTaper * 320000.0 / (v * kLeadVolumeTaper + 220000.0 + 100000.0);
}

float Gain(float dB)
{
    return Utils::dB2Linear(dB);
}

// The fixed stage gains of the signal path.
const float kLeadInput0 = Gain(5.0f), kLeadInput1 = Gain(18.0f), kLeadMode1Cut = Gain(-19.0f);
const float kCleanGainTrim = Gain(-3.0f), kStackMakeUp = Gain(27.1f), kPowerAmpDrive = Gain(5.0f);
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
    Design(*designs, fs);
}

template <std::size_t N>
void SectionRun<N>::Design(const std::array<SectionDesign, N>& list, float fs) noexcept
{
    for (std::size_t i = 0; i < N; ++i) {
        const SectionDesign& d = list[i];
        const float hz = d.preWarp ? Utils::PreWarpFreq(d.hz, fs) : d.hz;
        const float gain = Utils::dB2Linear(d.gainDb);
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
        if (d.shape == Shape::LowPass || d.shape == Shape::HighPass || d.shape == Shape::MitraLowShelf
            || d.shape == Shape::MitraHighShelf)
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
    if (initialized_)
        Deinitialize();
}

#define TW_EACH_RUN(call)                                                                                          \
    cleanShelf_.call;                                                                                              \
    clean1Pre_.call;                                                                                               \
    clean1Mid_.call;                                                                                               \
    clean1Post_.call;                                                                                              \
    clean0Pre_.call;                                                                                               \
    clean0Post_.call;                                                                                              \
    leadShared_.call;                                                                                              \
    lead1Mid_.call;                                                                                                \
    lead1Post_.call;                                                                                               \
    lead0Mid_.call;                                                                                                \
    lead0Post_.call;                                                                                               \
    presence0_.call;                                                                                               \
    presence1_.call

void Amp::Initialize()
{
    using namespace PreAmpClippers;
    AC::InitializeFlatCurve(triode_, gcClip12AX7Table, kTriodeMin, kTriodeMax);
    AC::InitializeFlatCurve(stage2_, gcClip2Table, -1.0f, 1.0f);
    AC::InitializeFlatCurve(output_, VOutClipper::pTable5, -VOutClipper::kRange, VOutClipper::kRange);
    AC::PinOrigin(triode_, kTriodeMin, kTriodeMax);
    AC::PinOrigin(stage2_, -1.0f, 1.0f);
    AC::PinOrigin(output_, -VOutClipper::kRange, VOutClipper::kRange);
    TW_EACH_RUN(Initialize());
    plainStack_.Initialize();
    contourStack_.Initialize();
    initialized_ = true;
}

void Amp::Deinitialize()
{
    triode_.Deinitialize();
    stage2_.Deinitialize();
    output_.Deinitialize();
    TW_EACH_RUN(Deinitialize());
    plainStack_.Deinitialize();
    contourStack_.Deinitialize();
    initialized_ = false;
}

void Amp::Reset()
{
    TW_EACH_RUN(Reset());
    plainStack_.Reset();
    contourStack_.Reset();
    shapers_.Reset();
}

#undef TW_EACH_RUN

void Amp::SetSampleRate(float fs)
{
    if (fs == sampleRate_)
        return;
    sampleRate_ = fs;
    UpdateFiltersClean();
    UpdateFiltersLead();
    UpdateToneStacks();
    UpdateVolumeFactor();
    UpdatePresence();
}

void Amp::GainClean(float x)
{
    x = AmpCommon::KnobTravel(x);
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
    UpdateToneStacks();
    UpdateVolumeFactor();
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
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
    if (Lead())
        UpdateFiltersLead();
    else
        UpdateFiltersClean();
    UpdateToneStacks();
    UpdateVolumeFactor();
    Reset();
}

void Amp::UpdateFiltersClean()
{
    if (!Designable())
        return;
    cleanShelf_.Design(sampleRate_);
    if (ModeOne()) {
        clean1Pre_.Design(sampleRate_);
        clean1Mid_.Design(sampleRate_);
        clean1Post_.Design(sampleRate_);
    } else {
        clean0Pre_.Design(sampleRate_);
        clean0Post_.Design(sampleRate_);
    }
}

void Amp::UpdateFiltersLead()
{
    if (!Designable())
        return;
    leadShared_.Design(sampleRate_);
    if (ModeOne()) {
        lead1Mid_.Design(sampleRate_);
        lead1Post_.Design(sampleRate_);
    } else {
        lead0Mid_.Design(sampleRate_);
        lead0Post_.Design(sampleRate_);
    }
}

double Amp::StackLoad() const noexcept
{
    if (channel_ == 1) {
        const double v = leadVolume_;
        return LeadVolumeDivider(v) + (1.0 - v) * kLeadVolumeTaper + 470000.0;
    }
    if (channel_ == 0)
        return mode_ == 1 ? 191549.3583689795 : (mode_ == 0 ? 308571.4285714286 : 1000000.0);
    return 1000000.0;
}

void Amp::UpdateToneStacks()
{
    if (!Designable())
        return;
    const std::array<double, 4> v = {AC::AudioTaperD(std::clamp(bass_, 0.001f, 1.0f)), std::clamp(mid_, 0.001f, 1.0f),
                                     treble_, StackLoad()};
    AC::LoadStack<Filter::FilterOrder3_NEON, 4>(plainStack_, kPlainStack, v, sampleRate_);
    AC::LoadStack<Filter::FilterOrder3_NEON, 4>(contourStack_, kContourStack, v, sampleRate_);
}

void Amp::UpdateVolumeFactor()
{
    if (Lead()) {
        const double v = leadVolume_, d = LeadVolumeDivider(v);
        volumeFactor_ = static_cast<float>(d / ((1.0 - v) * kLeadVolumeTaper + d + 470000.0) * 0.3125);
    } else {
        volumeFactor_ = ModeOne() ? 0.049070787f : 0.18518518f;
    }
}

void Amp::UpdatePresence()
{
    if (!Designable())
        return;
    presence0_.Design({HS(0, 11.8f * presence_, 3000, 0.54f)}, sampleRate_);
    presence1_.Design({HS(0, 2.3f * presence_, 558, 1.9f), HS(0, 6.7f * presence_, 5920, 1.29f)}, sampleRate_);
}

void Amp::ProcessClipperScaled(const float* in, float* out, int n, float gainDb, float bias, float scaleDb,
                               const TK::LinearInterpCurve& curve, TK::OversampledShaper* shaper) noexcept
{
    const float v = Utils::dB2Linear(scaleDb), g = Utils::dB2Linear(gainDb);
    AC::ScaleBlock(in, out, n, 1.0f / v);
    const float y0 = curve.Lookup(bias);
    const auto shape = [&curve, bias, y0](float x) { return curve.Lookup(x + bias) - y0; };
    if (shaper)
        shaper->Process(out, n, shape);
    else
        for (int i = 0; i < n; ++i)
            out[i] = shape(out[i]);
    AC::ScaleBlock(out, n, v * g);
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    if (Lead()) {
        AC::ScaleBlock(out, n, ModeOne() ? kLeadInput1 : kLeadInput0);
        ProcessClipperScaled(out, out, n, 33.6f, 0.15f, -6.95f, triode_, &shapers_[0]);
        leadShared_.Process(out, n);
        AC::ScaleBlock(out, n, leadGain_);
        ProcessClipperScaled(out, out, n, 33.6f, 0.1f, -13.35f, stage2_, &shapers_[1]);
        if (ModeOne()) {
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
        if (ModeOne()) {
            ProcessClipperScaled(out, out, n, 35.05f, -0.8f, 0.0f, triode_, &shapers_[5]);
            clean1Mid_.Process(out, n);
            ProcessClipperScaled(out, out, n, 34.1f, -0.1f, 6.1f, triode_, &shapers_[6]);
            clean1Post_.Process(out, n);
        } else {
            ProcessClipperScaled(out, out, n, 34.1f, -0.2f, 3.95f, triode_, &shapers_[7]);
            clean0Post_.Process(out, n);
        }
        AC::ScaleBlock(out, n, cleanVolume_);
    }
    if (contour_)
        contourStack_.Process(out, n);
    else
        plainStack_.Process(out, n);
    AC::ScaleBlock(out, n, volumeFactor_ * kStackMakeUp);
    if (Lead()) {
        if (ModeOne())
            presence1_.Process(out, n);
        else
            presence0_.Process(out, n);
    }
    const float modeLevel = ModeOne() ? (Lead() ? kLeadMode1Level : kCleanMode1Level) : 0.5f;
    const float k = ModeOne() ? (Lead() ? kLeadMode1Drive : kCleanMode1Drive) : 1.0f;
    AC::ScaleBlock(out, n, modeLevel * powerAmpIn_.Gain() * kPowerAmpDrive * k);
    AC::ShapeBlock(shapers_[8], output_, out, n, -VOutClipper::kSaturation, VOutClipper::kSaturation);
    if (!Lead())
        AC::ScaleBlock(out, n, kCleanOutputLift);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr

TONEWELL_REGISTER_AMP(28, Vorn::Dorvek::FX::TWMO::EnglDunmarr::Amp)
