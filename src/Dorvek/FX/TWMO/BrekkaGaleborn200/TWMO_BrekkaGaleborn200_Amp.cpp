#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200 {

namespace AC = AmpCommon;
using TK::Utils;

// Curves 1 to 4 fall (the pre-amp stages invert) and are asymmetric; curve 5 (power amp)
// rises, nearly symmetric, and continues linearly above its domain; curve 6 (output) rises,
// symmetric and saturating.
namespace AmpClippers {
const std::array<float, 102> gcClip1Table = AC::MonotoneTable<102>(
    {{-5.25, 62.3054}, {-4, 60.1602}, {-2, 47.7407}, {-1, 29.0648}, {-0.5, 15.4229}, {-0.05, 1.57466}, {0, 0},
     {0.05, -1.57492}, {0.5, -15.6684}, {1, -30.859}, {2, -58.2217}, {4, -95.9359}, {8, -121.407}, {9.9, -125.927}},
    -5.25, 9.9);
const std::array<float, 102> gcClip2Table = AC::MonotoneTable<102>(
    {{-5.25, 51.1331}, {-4, 49.1266}, {-2, 38.4587}, {-1, 23.1816}, {-0.5, 12.2568}, {-0.05, 1.24975}, {0, 0},
     {0.05, -1.24996}, {0.5, -12.464}, {1, -24.7147}, {2, -47.8077}, {4, -84.8456}, {8, -121.226}, {9.9, -134.187}},
    -5.25, 9.9);
const std::array<float, 106> gcClip3Table = AC::MonotoneTable<106>(
    {{-5.85, 90.288}, {-4, 86.1307}, {-2, 66.2571}, {-1, 39.4547}, {-0.5, 20.7715}, {-0.05, 2.11461}, {0, 0},
     {0.05, -2.1148}, {0.5, -20.9488}, {1, -40.7438}, {2, -73.6031}, {4, -109.075}, {8, -123.407}, {9.9, -124.486}},
    -5.85, 9.9);
const std::array<float, 105> gcClip4Table = AC::MonotoneTable<105>(
    {{-9.88, 89.6474}, {-8, 83.2809}, {-4, 60.7835}, {-2, 35.033}, {-1, 18.2418}, {-0.5, 9.21731}, {-0.05, 0.924967},
     {0, 0}, {0.05, -0.924987}, {0.5, -9.23722}, {1, -18.3982}, {2, -36.2016}, {4, -68.0728}, {8, -111.146},
     {9.88, -143.532}},
    -9.88, 9.88);
const std::array<float, 105> gcClip5Table = AC::MonotoneTable<105>(
    {{-3.952, -167.027}, {-2, -93.8639}, {-1, -51.3715}, {-0.5, -26.3237}, {-0.05, -2.65428}, {0, 0}, {0.05, 2.65428},
     {0.5, 26.3258}, {1, 51.3871}, {2, 93.9642}, {3.952, 167.821}},
    -3.952, 3.952);
const AC::Anchor kClip6Half[] = {{0.05, 1.3403}, {0.5, 13.2076}, {1, 25.3105}, {2, 43.6274}, {2.964, 63.2168}};
const std::array<float, 105> gcClip6Table = AC::MonotoneTable<105>(AC::OddSymmetric(kClip6Half), -2.964, 2.964);
} // namespace AmpClippers

namespace Channel1::Sos1 {
const AC::KnobTable gcGainTable = AC::MakeKnobTable({4.91805e-10, 0.04229193, 0.1909609, 0.2203486, 0.008876274});
const AC::KnobTable gcZ2Table = AC::MakeKnobTable({17857.14, 18037.52, 19841.27, 28396.58, 1857492});
const AC::KnobTable gcZ3Table = AC::MakeKnobTable({1.390549e+07, 659607.4, 74544, 29015.18, 5381524});
const AC::KnobTable gcP1Table = AC::MakeKnobTable({1816.606, 1817.281, 1822.658, 1830.065, 1792.815});
const AC::KnobTable gcP2Table = AC::MakeKnobTable({139748.8, 131287.1, 65003.65, 28395.32, 83550.98});
const AC::KnobTable gcP3Table = AC::MakeKnobTable({1.390548e+07, 659607.4, 74544, 28396.77, 1857475});
} // namespace Channel1::Sos1
namespace Channel1::Sos2 {
const AC::KnobTable gcGainTable = AC::MakeKnobTable({6.409458e-11, 0.0003693278, 0.0004245858, 0.0005851566, 0.002916658});
const AC::KnobTable gcP1Table = AC::MakeKnobTable({394.2097, 394.2094, 394.1801, 393.7699, 391.2881});
const AC::KnobTable gcP2Table = AC::MakeKnobTable({1.537994e+07, 958868, 110236.2, 39543.41, 76529.41});
} // namespace Channel1::Sos2
namespace Channel2::Sos1 {
const AC::KnobTable gcGainTable = AC::MakeKnobTable({4.918051e-10, 0.04244004, 0.2261974, 0.2990339, 0.01584612});
const AC::KnobTable gcZ2Table = AC::MakeKnobTable({10000, 10101.01, 11111.11, 16248.5, 3013797});
const AC::KnobTable gcP1Table = AC::MakeKnobTable({1788.524, 1789.673, 1799.313, 1818.999, 1791.79});
const AC::KnobTable gcP2Table = AC::MakeKnobTable({79488.07, 74914.39, 43667.54, 21694.39, 83503.34});
} // namespace Channel2::Sos1
namespace Channel2::Sos2 {
const AC::KnobTable gcGainTable = AC::MakeKnobTable({6.409458e-11, 0.0003693278, 0.0004245858, 0.0005851566, 0.002916658});
const AC::KnobTable gcP1Table = AC::MakeKnobTable({842.1752, 842.1739, 842.0408, 840.1636, 828.9822});
const AC::KnobTable gcP2Table = AC::MakeKnobTable({1.537994e+07, 958868.8, 110245.6, 39593.88, 77171.36});
} // namespace Channel2::Sos2

namespace {
using ShapeTerm = AC::StackTerm<2, 7>;
// Columns B1/k B2/k B3/k A0 A1 A2 A3; powers of (t, v).
const ShapeTerm kShapeStack[] = {
    {{0, 0}, {0.0285095616, 9.56703626e-07, 0.0, 0.2597, 0.00207842739, 6.31521654e-08, 0.0}},
    {{1, 0}, {0.462770875, 0.000180680317, 5.26187004e-09, 0.25235, 0.00472563462, 1.15631995e-05, 3.47336947e-10}},
    {{0, 1}, {0.0581827787, 1.95245641e-06, 0.0, 0.53, 0.00424168856, 1.28881984e-07, 0.0}},
    {{2, 0}, {-0.476971298, -0.000180919493, 2.48477197e-08, -0.49, -0.00379856428, -2.55604158e-07, -9.96072e-12}},
    {{1, 1}, {0.944430358, 0.000368735341, 1.07385103e-08, 0.515, 0.00964415228, 2.35983663e-05, 7.08850912e-10}},
    {{0, 2}, {0.000593701821, 1.99230254e-08, 0.0, 0.0129081633, 9.86306759e-05, 2.98201824e-09, 0.0}},
    {{3, 0}, {0.0, 0.0, -2.92326114e-08, 0.0, -0.00268128, -1.08464695e-05, -6.29866129e-10}},
    {{2, 1}, {-0.973410812, -0.000369223455, 5.0709632e-08, -1.0, -0.007752172, -5.2164112e-07, -2.0328e-11}},
    {{1, 2}, {0.00963704447, 3.76260552e-06, 1.09576636e-10, 0.512755102, 0.00409092386, 6.63013496e-07, 1.64011005e-11}},
    {{0, 3}, {-0.0296850911, -9.9615122e-07, 0.0, -0.262755102, -0.00210764912, -6.40551978e-08, 0.0}},
    {{4, 0}, {0.0, 0.0, 0.0, 0.0, 0.0, 7.546e-08, 3.0214184e-10}},
    {{3, 1}, {0.0, 0.0, -5.96583906e-08, 0.0, -0.005472, -2.2135652e-05, -1.28544108e-09}},
    {{2, 2}, {-0.00993276338, -3.76758627e-06, 5.17445224e-10, -0.510204082, -0.0011981898, 1.08652846e-05, 3.25718172e-10}},
    {{1, 3}, {-0.481852223, -0.000188130276, -5.47883179e-09, 0.255102041, -0.000846491836, -1.16091524e-05, -3.523036e-10}},
    {{4, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 1.54e-07, 6.16616e-10}},
    {{3, 2}, {0.0, 0.0, -6.08759087e-10, 0.0, -0.00279183673, -1.12937e-05, -6.55837286e-10}},
    {{2, 3}, {0.496638169, 0.000188379314, -2.58722612e-08, 0.0, 0.00281326531, 1.13586e-05, 3.42948571e-10}},
    {{4, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 7.85714286e-08, 3.146e-10}},
    {{3, 3}, {0.0, 0.0, 3.04379544e-08, 0.0, 0.0, 0.0, 0.0}},
};

// Channel 2's stack: the bass/mid/treble network of the family's single-channel head (its
// polynomials in the tapered bass, the mid and the treble), loaded by the channel's volume
// pot. The load multiplies every coefficient but A0 by 0.49 + v and gives A0 the volume
// network's own polynomial; B1 keeps the family's slope terms for mid and treble.
using Term = AC::StackTerm<4, 7>;
// Columns B1/k B2/k B3/k A0 A1 A2 A3; powers of (bass, mid, treble, volume).
const Term kChannel2Stack[] = {
    {{0, 0, 0, 0}, {0.0245, 3.928711111e-06, 0, 0.49, 0.00157468605, 5.652290983e-07, 4.764062965e-11}},
    {{1, 0, 0, 0}, {0.49, 7.857422224e-05, 0, 0.4666666667, 0.005405925, 7.8398089e-06, 9.52812593e-10}},
    {{0, 1, 0, 0}, {0.02389184397, 1.646944444e-05, 1.903867778e-09, 0, 0.000162239, -2.160665045e-07, -3.150233633e-11}},
    {{0, 0, 1, 0}, {0.006081560284, 9.342666668e-06, 2.569233333e-09, 0.2333333333, 0.0013132, 4.78230445e-07, 4.315274425e-11}},
    {{0, 0, 0, 1}, {0.05, 8.017777778e-06, 0, 1, 0.003213645, 1.153528772e-06, 9.72257748e-11}},
    {{1, 1, 0, 0}, {0, 0.0002695, 3.807735556e-08, 0, 0.0002695, 2.34478475e-06, 3.227658665e-10}},
    {{0, 2, 0, 0}, {0, -1.3475e-05, -1.903867778e-09, 0, -1.3475e-05, -1.172392375e-07, -1.613829332e-11}},
    {{1, 0, 1, 0}, {0, 0, 5.138466668e-08, 0, 0.00263375, 6.4262275e-06, 8.63054885e-10}},
    {{0, 1, 1, 0}, {0, 0, -2.569233333e-09, 0, 0.00013475, -2.20451e-07, -3.53338755e-11}},
    {{0, 0, 2, 0}, {0, 0, 0, 0, -3.0625e-05, -1.5967875e-07, -3.9279625e-11}},
    {{1, 0, 0, 1}, {1, 0.0001603555556, 0, 0.9523809524, 0.0110325, 1.599961e-05, 1.944515496e-09}},
    {{0, 1, 0, 1}, {0.04875886524, 3.361111111e-05, 3.885444444e-09, 0, 0.0003311, -4.4095205e-07, -6.42904823e-11}},
    {{0, 0, 1, 1}, {0.01241134752, 1.906666667e-05, 5.243333333e-09, 0.4761904762, 0.00268, 9.759805e-07, 8.8066825e-11}},
    {{0, 0, 0, 2}, {0, 0, 0, 0.03401360544, 0, 0, 0}},
    {{1, 1, 1, 0}, {0, 0, 0, 0, 0, 1.4485625e-06, 1.56377375e-10}},
    {{0, 2, 1, 0}, {0, 0, 0, 0, 0, -7.2428125e-08, -7.81886875e-12}},
    {{1, 0, 2, 0}, {0, 0, 0, 0, 0, -3.36875e-07, -7.855925e-10}},
    {{0, 1, 2, 0}, {0, 0, 0, 0, 0, -1.684375e-08, 3.00155625e-11}},
    {{1, 1, 0, 1}, {0, 0.00055, 7.770888889e-08, 0, 0.00055, 4.785275e-06, 6.5870585e-10}},
    {{0, 2, 0, 1}, {0, -2.75e-05, -3.885444444e-09, 0, -2.75e-05, -2.3926375e-07, -3.29352925e-11}},
    {{1, 0, 1, 1}, {0, 0, 1.048666667e-07, 0, 0.005375, 1.311475e-05, 1.7613365e-09}},
    {{0, 1, 1, 1}, {0, 0, -5.243333333e-09, 0, 0.000275, -4.499e-07, -7.210995e-11}},
    {{0, 0, 2, 1}, {0, 0, 0, 0, -6.25e-05, -3.25875e-07, -8.01625e-11}},
    {{1, 0, 0, 2}, {0, 0, 0, 0.4859086492, 0, 0, 0}},
    {{0, 0, 1, 2}, {0, 0, 0, 0.2429543246, 0, 0, 0}},
    {{0, 0, 0, 3}, {0, 0, 0, -0.4859086492, 0, 0, 0}},
    {{1, 1, 2, 0}, {0, 0, 0, 0, 0, 0, -1.8528125e-10}},
    {{0, 2, 2, 0}, {0, 0, 0, 0, 0, 0, 9.2640625e-12}},
    {{1, 1, 1, 1}, {0, 0, 0, 0, 0, 2.95625e-06, 3.191375e-10}},
    {{0, 2, 1, 1}, {0, 0, 0, 0, 0, -1.478125e-07, -1.5956875e-11}},
    {{1, 0, 2, 1}, {0, 0, 0, 0, 0, -6.875e-07, -1.60325e-09}},
    {{0, 1, 2, 1}, {0, 0, 0, 0, 0, -3.4375e-08, 6.125625e-11}},
    {{1, 1, 2, 1}, {0, 0, 0, 0, 0, 0, -3.78125e-10}},
    {{0, 2, 2, 1}, {0, 0, 0, 0, 0, 0, 1.890625e-11}},
};

constexpr double kShapeStackScale = 0.005679;
constexpr double kChannel2StackScale = 0.010742857;
constexpr double kGainZero2 = 15379939.0;
constexpr float kChannel1Trim = 0.19275f; // dB2Linear(-14.3)
constexpr float kChannel2Trim = 0.15849f; // dB2Linear(-16)
constexpr float kPowerAmpDrive = 0.0188369f;
constexpr float kAttenuatorScale = 0.0059512f;
constexpr float kOutputScale = 0.015822785f;
constexpr float kCurve6Swing = 63.2169f;
enum Ch1Knob { k1Z2, k1Z3, k1P1, k1P2, k1P3, k1Gain, k1P1b, k1P2b, k1Gain2 };
enum Ch2Knob { k2Z2, k2P1, k2P2, k2Gain, k2P1b, k2P2b, k2Gain2 };

template <std::size_t N>
void Load(TK::LinearInterpCurve& curve, const std::array<float, N>& table, float xMin, float xMax, float above = 0.0f)
{
    curve.Initialize(table.data(), static_cast<unsigned>(N), xMin, xMax, 0.0f, above);
    AC::PinOrigin(curve, xMin, xMax);
}

AC::Analog3 Network3(const double (&b)[4], const double (&a)[4])
{
    AC::Analog3 p;
    std::copy(b, b + 4, p.B), std::copy(a, a + 4, p.A);
    return p;
}

AC::Analog2 Network2(const double (&b)[3], const double (&a)[3])
{
    AC::Analog2 p;
    std::copy(b, b + 3, p.B), std::copy(a, a + 3, p.A);
    return p;
}

// g·s·(s + zero)/((s + p1)(s + p2)).
AC::Analog2 GainSection2(double g, double zero, double p1, double p2)
{
    AC::Analog2 p;
    p.B[1] = g * zero, p.B[2] = g;
    p.A[0] = p1 * p2, p.A[1] = p1 + p2, p.A[2] = 1.0;
    return p;
}

// The stack columns in double, each converted to float, then B scaled by k.
AC::Analog3 ScaledStack(std::array<double, 7> c, double k)
{
    for (double& v : c)
        v = static_cast<float>(v);
    for (std::size_t j = 0; j < 3; ++j)
        c[j] *= k;
    return AC::StackFromColumns(c);
}

double VolumeTaper(float x)
{
    return std::pow(std::max(static_cast<double>(x), 0.0), 3.3219281);
}
} // namespace

float Amp::VolumeLaw(float x) noexcept
{
    const float a = AC::AudioTaper(x);
    const float r = (a * 500000.0f * 490000.0f) / (a * 500000.0f + 490000.0f);
    return r / (r + (1.0f - a) * 500000.0f);
}

float Amp::OutputBound() noexcept
{
    // Curve 6 holds its ends; the 10 Hz high-pass at most doubles them.
    return 2.0f * kCurve6Swing * Utils::dB2Linear(1.2f) * kOutputScale;
}

Amp::Amp() : powerAmpOut_(kOutputScale) {}

Amp::~Amp()
{
    if (initialized_)
        Deinitialize();
}

template <class F>
void Amp::ForEachSection(F f)
{
    ch1_.ForEachSection(f);
    ch2_.ForEachSection(f);
    f(inputShelf_), f(lowShelf_), f(highShelf_), f(powerHighPass_), f(reverbLevelNetwork_), f(reverbTone_);
    f(outputHighPass_);
}

void Amp::Initialize()
{
    Load(clip_[0], AmpClippers::gcClip1Table, -5.25f, 9.9f);
    Load(clip_[1], AmpClippers::gcClip2Table, -5.25f, 9.9f);
    Load(clip_[2], AmpClippers::gcClip3Table, -5.85f, 9.9f);
    Load(clip_[3], AmpClippers::gcClip4Table, -9.88f, 9.88f);
    Load(clip_[4], AmpClippers::gcClip5Table, -3.952f, 3.952f, 4.398403f);
    Load(clip_[5], AmpClippers::gcClip6Table, -2.964f, 2.964f);
    namespace C1 = Channel1;
    namespace C2 = Channel2;
    const AC::KnobTable* t1[9] = {&C1::Sos1::gcZ2Table, &C1::Sos1::gcZ3Table, &C1::Sos1::gcP1Table,
                                  &C1::Sos1::gcP2Table, &C1::Sos1::gcP3Table, &C1::Sos1::gcGainTable,
                                  &C1::Sos2::gcP1Table, &C1::Sos2::gcP2Table, &C1::Sos2::gcGainTable};
    const AC::KnobTable* t2[7] = {&C2::Sos1::gcZ2Table, &C2::Sos1::gcP1Table, &C2::Sos1::gcP2Table, &C2::Sos1::gcGainTable,
                                  &C2::Sos2::gcP1Table, &C2::Sos2::gcP2Table, &C2::Sos2::gcGainTable};
    for (std::size_t k = 0; k < 9; ++k)
        AC::InitializeKnobCurve(ch1Knob_[k], *t1[k]);
    for (std::size_t k = 0; k < 7; ++k)
        AC::InitializeKnobCurve(ch2Knob_[k], *t2[k]);
    ForEachSection([](auto& s) { s.Initialize(); });
    reverb_.Initialize();
    reverb_.Quality(true);
    reverb_.DryAdjust(0.0f);
    preGain_.SetDb(14.482756f), powerAmpIn_.SetDb(22.758616f), powerAmpOut_.SetDb(1.2f);
    reverbSend_ = Utils::dB2Linear(10.0f);
    initialized_ = true;
}

void Amp::Deinitialize()
{
    for (auto& c : clip_)
        c.Deinitialize();
    for (auto& c : ch1Knob_)
        c.Deinitialize();
    for (auto& c : ch2Knob_)
        c.Deinitialize();
    ForEachSection([](auto& s) { s.Deinitialize(); });
    reverb_.Deinitialize();
    scratch_ = {};
    initialized_ = false;
}

void Amp::SetMaxBufferSize(int n)
{
    maxBlock_ = n;
    scratch_.assign(static_cast<std::size_t>(std::max(n, 4)), 0.0f);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(std::max(n, 4)));
}

void Amp::SetSampleRate(float fs)
{
    sampleRate_ = fs;
    if (!Designable())
        return;
    UpdatePreFilter1();
    UpdateCh1GainFilter1();
    UpdateCh2GainFilter1();
    AC::Load(ch1_.interStage, Network2({39.187897, 1.996103, 0.0048113843}, {39.995892, 1.0, 0.0024201358}), fs);
    AC::Load(ch2_.interStage, Network2({41.748302, 2.07019, 0.0023992846}, {42.609093, 1.0, 0.0012068448}), fs);
    UpdateCh1GainFilter2();
    UpdateCh2GainFilter2();
    UpdateToneEQ1();
    UpdateToneEQ2();
    AC::LoadZeroPole(powerHighPass_, 0.0f, Utils::PreWarpFreq(20.0f, fs), 1.0f, fs);
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(10.0f, fs), 1.0f, fs);
    UpdateReverbLevel();
    UpdateTrimFilters();
    AC::DesignLowPass2(reverbTone_, 1.0f, reverbToneHz_, 0.7f, fs);
    reverb_.SetSampleRate(fs);
}

void Amp::Reset()
{
    ForEachSection([](auto& s) { s.Reset(); });
    reverb_.Reset();
    shapers_.Reset();
}

void Amp::UpdatePreFilter1()
{
    const float fs = sampleRate_;
    const AC::Analog1 lowPass = AC::OnePoleLowPass(AC::Omega(19500.0f, fs), Utils::dB2Linear(-0.01f));
    AC::Load(ch1_.inputLowPass, lowPass, fs);
    AC::Load(ch2_.inputLowPass, lowPass, fs);
    AC::Load(ch1_.inputNetwork,
             Network3({50.128979, 1.6888452, 0.0011414345, -1.4882938e-12}, {52.902432, 1.0, 0.00070215872, 4.662954e-11}), fs);
    AC::Load(ch2_.inputNetwork,
             Network3({105.22118, 1.6509198, 0.0010890368, -1.4199735e-12}, {111.04267, 1.0, 0.00066993089, 4.4489006e-11}), fs);
}

// g·s·(s + z2)·(s + z3)/((s + p1)(s + p2)(s + p3)).
void Amp::UpdateCh1GainFilter1()
{
    if (!Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch1Knob_[static_cast<std::size_t>(k)].Lookup(gain1_)); };
    const double z2 = at(k1Z2), z3 = at(k1Z3), p1 = at(k1P1), p2 = at(k1P2), p3 = at(k1P3), g = at(k1Gain);
    AC::Analog3 s;
    s.B[1] = g * z2 * z3, s.B[2] = g * (z2 + z3), s.B[3] = g;
    s.A[0] = p1 * p2 * p3, s.A[1] = p1 * p2 + p1 * p3 + p2 * p3, s.A[2] = p1 + p2 + p3, s.A[3] = 1.0;
    AC::Load(ch1_.gainSection1, s, sampleRate_);
}

// g·s·(s + z2)/((s + p1)(s + p2)).
void Amp::UpdateCh2GainFilter1()
{
    if (!Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch2Knob_[static_cast<std::size_t>(k)].Lookup(gain2_)); };
    AC::Load(ch2_.gainSection1, GainSection2(at(k2Gain), at(k2Z2), at(k2P1), at(k2P2)), sampleRate_);
}

void Amp::UpdateCh1GainFilter2()
{
    if (!Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch1Knob_[static_cast<std::size_t>(k)].Lookup(gain1_)); };
    AC::Load(ch1_.gainSection2, GainSection2(at(k1Gain2), kGainZero2, at(k1P1b), at(k1P2b)), sampleRate_);
}

void Amp::UpdateCh2GainFilter2()
{
    if (!Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch2Knob_[static_cast<std::size_t>(k)].Lookup(gain2_)); };
    AC::Load(ch2_.gainSection2, GainSection2(at(k2Gain2), kGainZero2, at(k2P1b), at(k2P2b)), sampleRate_);
}

void Amp::UpdateToneEQ1()
{
    shape_ = std::clamp(shape_, 0.001f, 0.999f);
    if (!Designable())
        return;
    const auto c = AC::SumTerms<2, 7>(kShapeStack, {shape_, VolumeTaper(volume1_)});
    AC::Load(ch1_.toneStack, ScaledStack(c, kShapeStackScale), sampleRate_);
}

void Amp::UpdateToneEQ2()
{
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    mid_ = std::clamp(mid_, 0.01f, 1.0f);
    if (!Designable())
        return;
    const auto c = AC::SumTerms<4, 7>(kChannel2Stack, {VolumeTaper(bass_), mid_, treble_, VolumeTaper(volume2_)});
    AC::Load(ch2_.toneStack, ScaledStack(c, kChannel2StackScale), sampleRate_);
}

void Amp::UpdateTrimFilters()
{
    const float fs = sampleRate_;
    AC::DesignHighShelf(inputShelf_, 1.0f, -1.5f, 2000.0f, 0.7f, fs);
    AC::DesignLowShelf(lowShelf_, 1.0f, 0.5f, 89.0f, 0.7f, fs);
    AC::DesignHighShelf(highShelf_, 1.0f, -10.5f, 9500.0f, 0.7f, fs);
}

// 1210·r·s/((250000·r + 720000) + (4530.9399 + 1573.243·r - 1375·r²)·s); level 0 closes it.
void Amp::UpdateReverbLevel()
{
    if (!Designable())
        return;
    const double r = reverbLevel_;
    AC::Analog1 p;
    p.B[1] = 1210.0 * r;
    p.A[0] = 250000.0 * r + 720000.0, p.A[1] = 4530.9399 + 1573.243 * r - 1375.0 * r * r;
    AC::Load(reverbLevelNetwork_, p, sampleRate_);
}

void Amp::Gain1(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain1_)
        return;
    gain1_ = x;
    UpdateCh1GainFilter1();
    UpdateCh1GainFilter2();
}

void Amp::Gain2(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain2_)
        return;
    gain2_ = x;
    UpdateCh2GainFilter1();
    UpdateCh2GainFilter2();
}

void Amp::Volume1(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == volume1_)
        return;
    volume1_ = x;
    ch1_.volumeGain = VolumeLaw(x);
    UpdateToneEQ1();
}

void Amp::Volume2(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == volume2_)
        return;
    volume2_ = x;
    ch2_.volumeGain = VolumeLaw(x);
    UpdateToneEQ2();
}

void Amp::Shape(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Compared in the terms it is stored in: the value held within its range.
    x = std::clamp(x, 0.001f, 0.999f);
    if (x == shape_)
        return;
    shape_ = x;
    UpdateToneEQ1();
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Compared in the terms it is stored in: the value held within its range.
    x = std::clamp(x, 0.01f, 1.0f);
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneEQ2();
}

void Amp::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Compared in the terms it is stored in: the value held within its range.
    x = std::clamp(x, 0.01f, 1.0f);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateToneEQ2();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    UpdateToneEQ2();
}

void Amp::ReverbLevel(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == reverbLevel_)
        return;
    reverbLevel_ = x;
    reverb_.Level(1.0f);
    UpdateReverbLevel();
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    const int piece = static_cast<int>(scratch_.size()) & ~3;
    for (int at = 0; at < n; at += piece)
        ProcessPiece(in + at, out + at, std::min(piece, n - at));
}

namespace {
template <class Block>
void RunChannel(Block& ch, const std::array<TK::LinearInterpCurve, 6>& clip, TK::OversampledShapers<6>& shapers,
                float trim, float* out, int n) noexcept
{
    ch.inputLowPass.Process(out, n);
    ch.inputNetwork.Process(out, n);
    AC::ShapeBlock(shapers[0], clip[0], out, n);
    ch.gainSection1.Process(out, n);
    ch.interStage.Process(out, n);
    AC::ShapeBlock(shapers[1], clip[1], out, n);
    ch.gainSection2.Process(out, n);
    AC::ShapeBlock(shapers[2], clip[2], out, n);
    ch.toneStack.Process(out, n);
    AC::ScaleBlock(out, n, ch.volumeGain * trim);
    AC::ShapeBlock(shapers[3], clip[3], out, n);
}
} // namespace

void Amp::ProcessPiece(const float* in, float* out, int n) noexcept
{
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    inputShelf_.Process(out, n);
    if (channel_ == 1)
        RunChannel(ch1_, clip_, shapers_, kChannel1Trim, out, n);
    else if (channel_ == 0)
        RunChannel(ch2_, clip_, shapers_, kChannel2Trim, out, n);
    powerHighPass_.Process(out, n);
    lowShelf_.Process(out, n);
    highShelf_.Process(out, n);
    if (reverbLevel_ > 0.0f) {
        float* wet = scratch_.data();
        AC::ScaleBlock(out, wet, n, reverbSend_);
        reverb_.Process(wet, wet, n);
        reverbLevelNetwork_.Process(wet, n);
        reverbTone_.Process(wet, n);
        AC::AddBlock(out, wet, n);
    }
    AC::ScaleBlock(out, n, powerAmpIn_.Gain() * kPowerAmpDrive);
    AC::ShapeBlock(shapers_[4], clip_[4], out, n);
    AC::ScaleBlock(out, n, (1.0f - atten_) * kAttenuatorScale);
    AC::ShapeBlock(shapers_[5], clip_[5], out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200

TONEWELL_REGISTER_AMP(25, Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200::Amp)
