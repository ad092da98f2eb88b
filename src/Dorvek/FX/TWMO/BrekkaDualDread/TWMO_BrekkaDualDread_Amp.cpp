/*
 * Models a two-channel tube head as a chain of waveshapers with filters and gains between them,
 * registered as amp 21. The curve tables are built once at namespace scope; Initialize loads them
 * into two sets, one per power mode, and SetSampleRate then turns the stored knob values into
 * filter coefficients. Process picks a curve set by power_ and the channel's sections by channel_,
 * then works in place on the output buffer. Initialize has to come before SetSampleRate, and both
 * before Process.
 */
#include "Dorvek/FX/TWMO/BrekkaDualDread/TWMO_BrekkaDualDread_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BrekkaDualDread {

namespace AC = AmpCommon;
using TK::Utils;

// The first and second stages fall (they invert), the drivers rise, the power-amp curves
// fall and are odd-symmetric; every curve passes through 0 and continues along its slopes.
namespace AmpClippers {
namespace Power15W {
// 107 points over -3.9..9.88 are 0.13 apart, so point 30 falls on 0. The anchors at ±0.05 fix the
// small-signal gain: 1.475 / 0.05 = 29.5, inverted. Initialize repeats the range of each table
// when loading it, so a change here must be made there too.
const std::array<float, 107> gcClip1Table = AC::MonotoneTable<107>(
    {{-3.9, 67.6447}, {-0.05, 1.475}, {0.0, 0.0}, {0.05, -1.475}, {2.99, -82.1488}, {9.88, -116.062}}, -3.9, 9.88);
const std::array<float, 107> gcClip2Table = AC::MonotoneTable<107>(
    {{-3.9, 69.1619}, {-0.05, 1.48}, {0.0, 0.0}, {0.05, -1.48}, {2.99, -89.5469}, {9.88, -117.322}}, -3.9, 9.88);
const std::array<float, 107> gcClip3Table = AC::MonotoneTable<107>(
    {{-3.9, 64.9825}, {-0.05, 1.455}, {0.0, 0.0}, {0.05, -1.455}, {2.99, -87.8861}, {9.88, -115.011}}, -3.9, 9.88);
// 101 points over -2.95..2.95 are 0.059 apart, with point 50 on 0.
const std::array<float, 101> gcClip4Table = AC::MonotoneTable<101>({{-2.95, -23.5186},
                                                                    {-0.767, -13.1451},
                                                                    {-0.05, -0.875},
                                                                    {0.0, 0.0},
                                                                    {0.05, 0.875},
                                                                    {0.767, 13.2007},
                                                                    {2.95, 24.9865}},
                                                                   -2.95, 2.95);
// Only the positive half is listed and OddSymmetric supplies the other. Over ±19.89 the 103 points
// are 0.39 apart, with point 51 on 0.
const AC::Anchor kClip5Half[] = {{0.3, -1.425}, {5.07, -11.5453}, {19.89, -12.1365}};
const std::array<float, 103> gcClip5Table = AC::MonotoneTable<103>(AC::OddSymmetric(kClip5Half), -19.89, 19.89);
} // namespace Power15W

namespace Power30W {
const std::array<float, 107> gcClip1Table = AC::MonotoneTable<107>(
    {{-3.9, 91.0749}, {-0.05, 1.515}, {0.0, 0.0}, {0.05, -1.515}, {4.68, -127.525}, {9.88, -160.219}}, -3.9, 9.88);
const std::array<float, 107> gcClip2Table = AC::MonotoneTable<107>(
    {{-3.9, 92.0231}, {-0.05, 1.52}, {0.0, 0.0}, {0.05, -1.52}, {4.68, -142.797}, {9.88, -163.145}}, -3.9, 9.88);
const std::array<float, 107> gcClip3Table = AC::MonotoneTable<107>(
    {{-3.9, 86.9168}, {-0.05, 1.495}, {0.0, 0.0}, {0.05, -1.495}, {4.68, -140.24}, {9.88, -160.103}}, -3.9, 9.88);
const std::array<float, 101> gcClip4Table = AC::MonotoneTable<101>({{-2.95, -31.7257},
                                                                    {-1.475, -26.0},
                                                                    {-0.05, -0.9325},
                                                                    {0.0, 0.0},
                                                                    {0.05, 0.9325},
                                                                    {1.475, 26.3527},
                                                                    {2.95, 33.1969}},
                                                                   -2.95, 2.95);
const AC::Anchor kClip5Half[] = {{0.3, -1.641}, {5.07, -16.0592}, {19.89, -16.8962}};
const std::array<float, 103> gcClip5Table = AC::MonotoneTable<103>(AC::OddSymmetric(kClip5Half), -19.89, 19.89);
} // namespace Power30W
} // namespace AmpClippers

namespace PowerAmp_30W::Constants {
// About 0.0812, which is 2.8 dB above the 1/17 used for the 15 W mode.
const float NormFactorOut = Utils::dB2Linear(2.8f) / 17.0f;
} // namespace PowerAmp_30W::Constants

namespace {
constexpr float kOutputScale15W = 1.0f / 17.0f;

template <std::size_t N>
void Load(TK::LinearInterpCurve& curve, const std::array<float, N>& table, float xMin, float xMax, float below,
          float above)
{
    // The last two arguments are the slopes the curve follows below xMin and above xMax; a slope
    // of 0 holds the end value.
    curve.Initialize(table.data(), static_cast<unsigned>(N), xMin, xMax, below, above);
    AC::PinOrigin(curve, xMin, xMax);
}

// 1.19915855·(1 + 0.0011·t·s)/(1 + (0.000111748086 + 0.0011·t)·s), t the tapered knob.
AC::Analog1 ToneFilter(float knob)
{
    // The gain at DC stays at 1.199 for any t, and the knob opens the highs. With t = 0 this is a
    // plain low-pass at about 1424 Hz; with t = 1 the zero at 145 Hz nearly cancels the pole at
    // 131 Hz and the high-frequency gain is about 1.09.
    const double t = AC::AudioTaper(knob);
    AC::Analog1 p;
    p.B[0] = 1.19915855, p.B[1] = 1.19915855 * 0.0011 * t;
    p.A[0] = 1.0, p.A[1] = 0.000111748086 + 0.0011 * t;
    return p;
}
} // namespace

float Amp::LevelCompensation0(float knob) noexcept
{
    const float g = AC::AudioTaper(knob);
    // For g in 0..1 the denominator stays at 9.34 or more, so the division is always defined. g =
    // 0 gives 0, g = 0.5 gives 4 / 21.48 = 0.186 and g = 1 gives 0.518.
    return 8.0f * g / (9.34f + 42.4545441f * g - 36.363636f * g * g);
}

float Amp::LevelCompensation1(float knob) noexcept
{
    const double g = AC::AudioTaper(knob);
    // The two large terms cancel at g = 1, where the result is 1; g = 0.5 gives 1e9 / 4.27e9 =
    // 0.234.
    return static_cast<float>(2e9 * g / (2e9 + 9.09090918e9 * g - 9.09090918e9 * g * g));
}

float Amp::OutputBound() noexcept
{
    // The larger power-amp curve keeps falling slowly beyond its domain: its swing for an
    // input of 1000 V, doubled at most by the 7 Hz high-pass, at the 30 W output scale.
    const float swing = 16.8962f + 0.00400610454f * (1000.0f - 19.89f);
    // The swing is 16.8962 + 3.926 = 20.82, so the bound comes to about 2.66. The curve's end
    // value, its upper slope and the -2.07 dB output gain are written out again here and must
    // follow any change to the table or to Initialize.
    return 2.0f * swing * Utils::dB2Linear(-2.06896663f) * PowerAmp_30W::Constants::NormFactorOut;
}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    namespace P15 = AmpClippers::Power15W;
    namespace P30 = AmpClippers::Power30W;
    // Stages 1 and 2 are the second stages of channels 0 and 1, which is the order Process relies
    // on when it indexes with 1 + ch.
    Load(low_.stage[0], P15::gcClip1Table, -3.9f, 9.88f, 0.0f, -0.243419796f);
    Load(low_.stage[1], P15::gcClip2Table, -3.9f, 9.88f, 0.0f, -0.0277989693f);
    Load(low_.stage[2], P15::gcClip3Table, -3.9f, 9.88f, 0.0f, -0.026893001f);
    Load(low_.stage[3], P15::gcClip4Table, -2.95f, 2.95f, 0.0286123026f, 0.530281365f);
    Load(low_.stage[4], P15::gcClip5Table, -19.89f, 19.89f, -0.00295688678f, -0.00200305227f);
    Load(high_.stage[0], P30::gcClip1Table, -3.9f, 9.88f, 0.0f, -0.633988202f);
    Load(high_.stage[1], P30::gcClip2Table, -3.9f, 9.88f, 0.0f, -0.131413311f);
    Load(high_.stage[2], P30::gcClip3Table, -3.9f, 9.88f, 0.0106811626f, -0.127789438f);
    Load(high_.stage[3], P30::gcClip4Table, -2.95f, 2.95f, 0.0305197909f, 0.530281365f);
    Load(high_.stage[4], P30::gcClip5Table, -19.89f, 19.89f, -0.00305227004f, -0.00400610454f);
    AC::InitializeAll(Sections());
    preGain_ = Utils::dB2Linear(3.44828367f);
    powerAmpInDb_ = 0.0f, powerAmpOutDb_ = -2.06896663f;
    // Must follow the two dB values above, since it turns them into the linear gains Process uses.
    UpdatePowerAmpGains();
    life_.Initialized();
}

void Amp::Deinitialize()
{
    for (CurveSet* set : {&low_, &high_})
        for (auto& c : set->stage)
            c.Deinitialize();
    AC::DeinitializeAll(Sections());
    // Makes the next SetSampleRate design the sections again even if the rate has not changed.
    designed_ = false;
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    // The flag is needed beside the rate: without it, a first call with the rate already stored
    // would leave the sections undesigned.
    if (designed_ && fs == life_.SampleRate())
        return;
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    UpdateFilters();
    UpdateGainNetworks();
    UpdateToneFilters();
    UpdatePowerAmpGains();
    designed_ = true;
}

void Amp::Reset()
{
    AC::ResetAll(Sections());
    shapers_.Reset();
}

void Amp::UpdateFilters()
{
    const float fs = life_.SampleRate();
    AC::Load(topCut_, AC::OnePoleLowPass(AC::Omega(19500.0f, fs)), fs);
    AC::Analog1 shelf;
    // A low shelf of 2662.2 / 2372.7 = 1.122, or +1 dB, at DC and unity at high frequencies.
    shelf.B[0] = 2662.19507, shelf.B[1] = 1.0, shelf.A[0] = 2372.68384, shelf.A[1] = 1.0;
    AC::Load(inputShelf_, shelf, fs);
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
    AC::LoadZeroPole(couplingHighPass_, 0.0f, Utils::PreWarpFreq(10.0f, fs), 1.0f, fs);
    // A first-order low shelf of +7.5 dB around 500 Hz.
    const double p = Utils::PreWarpFreq(500.0f, fs);
    AC::Analog1 bass;
    // p is in Hz, and the factors are 2π · 1.54 and 2π / 1.54. The zero at 770 Hz and the pole at
    // 325 Hz thus straddle 500 Hz, and their ratio of 2.37 is the +7.5 dB at DC.
    bass.B[0] = 9.67564392 * p, bass.B[1] = 1.0, bass.A[0] = 4.08018541 * p, bass.A[1] = 1.0;
    AC::Load(bassShelf0_, bass, fs);
}

void Amp::UpdateGainNetworks()
{
    const double g0 = AC::AudioTaper(gainKnob_[0]);
    AC::Analog2 n0;
    // B[0] is left at zero, so the network blocks DC. At g0 = 0 the whole numerator vanishes and
    // the channel is silent.
    n0.B[1] = 0.0003197279 * g0, n0.B[2] = 3.197278921e-8 * (g0 - g0 * g0);
    n0.A[0] = 1.0;
    n0.A[1] = 0.000419700693 + 3.60544218e-5 * g0 - 6.80272133e-5 * g0 * g0;
    n0.A[2] = 2.17414975e-9 + 3.44244881e-8 * g0 - 3.65986388e-8 * g0 * g0;
    AC::Load(gainNetwork_[0], n0, life_.SampleRate());
    // Taken from the same knob as the network above, so the two have to be updated together.
    levelCompensation_[0] = LevelCompensation0(gainKnob_[0]);

    const double g1 = AC::AudioTaper(gainKnob_[1]);
    AC::Analog2 n1;
    n1.B[1] = 0.0003197279 * g1;
    n1.A[0] = 1.0;
    n1.A[1] = 0.000387727894 + 0.000120284938 * g1 - 8.18264889e-5 * g1 * g1;
    n1.A[2] = 4.6637826e-8 * g1 - 4.40226486e-8 * g1 * g1;
    AC::Load(gainNetwork_[1], n1, life_.SampleRate());
    levelCompensation_[1] = LevelCompensation1(gainKnob_[1]);
}

void Amp::UpdateToneFilters()
{
    AC::Load(toneFilter0_, ToneFilter(toneKnob_[0]), life_.SampleRate());
    AC::Load(toneFilter1_, ToneFilter(toneKnob_[1]), life_.SampleRate());
    // 0 dB at low frequencies, -12·(1 - k) dB at high ones.
    const double k = toneKnob_[1];
    // The factor a sets the zero at w·a and the pole at w/a, which keeps the DC gain g·a² at 1.
    // With k = 0.5, a is 1.41 and g is -6 dB, putting them near 989 Hz and 496 Hz; with k = 1 the
    // section is flat.
    const double w = AC::Omega(700.0f, life_.SampleRate()), a = std::pow(10.0, 0.3 * (1.0 - k));
    const double g = Utils::dB2Linear(static_cast<float>(-12.0 + 12.0 * k));
    AC::Analog1 cut;
    cut.B[0] = g * w * a, cut.B[1] = g;
    cut.A[0] = w / a, cut.A[1] = 1.0;
    AC::Load(trebleCut1_, cut, life_.SampleRate());
}

void Amp::UpdatePowerAmpGains() noexcept
{
    powerAmpIn_ = Utils::dB2Linear(powerAmpInDb_);
    // In the 30 W mode powerAmpOut_ becomes 0.788 · 0.0812 = 0.064.
    const float scale = power_ == 0 ? kOutputScale15W : PowerAmp_30W::Constants::NormFactorOut;
    powerAmpOut_ = Utils::dB2Linear(powerAmpOutDb_) * scale;
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // Power mode 0 picks the 15 W curves, any other the 30 W ones; channel 0 its own
    // sections, any other channel those of channel 1.
    const CurveSet& curves = power_ == 0 ? low_ : high_;
    const int ch = channel_ == 0 ? 0 : 1;
    AC::ScaleBlock(in, out, n, preGain_);
    topCut_.Process(out, n);
    inputShelf_.Process(out, n);
    // Five curves share four shapers: the second stages of both channels run through shapers_[1],
    // as only one of them is used in a block.
    AC::ShapeBlock(shapers_[0], curves.stage[0], out, n);
    gainNetwork_[static_cast<std::size_t>(ch)].Process(out, n);
    AC::ShapeBlock(shapers_[1], curves.stage[1 + static_cast<std::size_t>(ch)], out, n);
    AC::ScaleBlock(out, n, levelCompensation_[static_cast<std::size_t>(ch)]);
    AC::ShapeBlock(shapers_[2], curves.stage[3], out, n);
    // Takes out the DC that the asymmetric curves before it add, so it does not shift the
    // power-amp curve's working point.
    couplingHighPass_.Process(out, n);
    if (ch == 0)
        toneFilter0_.Process(out, n), bassShelf0_.Process(out, n);
    else
        toneFilter1_.Process(out, n), trebleCut1_.Process(out, n);
    AC::ScaleBlock(out, n, volume_[static_cast<std::size_t>(ch)] * powerAmpIn_);
    AC::ShapeBlock(shapers_[3], curves.stage[4], out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_);
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaDualDread

TONEWELL_REGISTER_AMP(21, Vorn::Dorvek::FX::TWMO::BrekkaDualDread::Amp)
