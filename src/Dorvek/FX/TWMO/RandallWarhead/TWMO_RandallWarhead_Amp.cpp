/*
 * Runs one channel through a fixed chain, in place on the output buffer: tabulated curves with
 * filters between them, then the knob-controlled sections, a clamp and a final boost. Setters turn
 * a knob into a stored form. Those that shape a filter redesign it at once, while gain and volume
 * are plain factors that Process picks up with its next block. Filter designs depend on the sample
 * rate, so SetSampleRate rebuilds them all from the stored forms, and a setter called before a
 * usable rate just stores its value. Initialize has to run before Process, because it loads the
 * curves and the three fixed levels, which start at 0.
 */
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::RandallWarhead {

namespace AC = AmpCommon;
namespace Filter = TK::Filter;
using TK::Utils;

namespace ClipperDetails {
// Shared by the tables and the curves loaded from them. The count is odd, so a range symmetric
// about 0 has a middle entry, index 100, where the curve can pass through the origin.
constexpr unsigned kPoints = 201;
// Lopsided: 4.5 in gives 6.667, but -4.5 gives -12.03, so a symmetric signal comes out with a DC
// offset. Tables 2 to 4 are uneven too. In Process a high-pass follows each of these four curves
// and takes the offset out before the next curve sees it.
const std::array<float, kPoints> gcClip1Table = AC::MonotoneTable<kPoints>({{-4.5, -12.03},
                                                                            {-3.5, -11.7},
                                                                            {-2.0, -9.09988},
                                                                            {-1.0, -4.4497},
                                                                            {0.0, 0.0},
                                                                            {1.0, 4.2078},
                                                                            {2.0, 6.5258},
                                                                            {3.0, 6.667},
                                                                            {4.5, 6.667}},
                                                                           -4.5, 4.5);
// Steep around 0 (0.4596 / 0.01, a gain of about 46) and nearly flat towards the ends, so inputs
// of a few tenths already saturate. A change to any gain ahead of this curve moves the point where
// it starts to clip.
const std::array<float, kPoints> gcClip2Table = AC::MonotoneTable<kPoints>({{-1.0, -8.799},
                                                                            {-0.2, -8.41792},
                                                                            {-0.05, -2.24299},
                                                                            {-0.01, -0.4596},
                                                                            {0.0, 0.0},
                                                                            {0.01, 0.4596},
                                                                            {0.05, 1.89882},
                                                                            {0.2, 5.8066},
                                                                            {0.5, 8.9438},
                                                                            {1.0, 9.670}},
                                                                           -1.0, 1.0);
// Folds back below -0.056: a hard negative drive comes out positive again.
const std::array<float, kPoints> gcClip3Table = AC::MonotoneTable<kPoints>({{-0.8, 1.104},
                                                                            {-0.3, -0.500139},
                                                                            {-0.1, -2.59384},
                                                                            {-0.056, -3.018},
                                                                            {-0.02, -1.3236},
                                                                            {0.0, 0.0},
                                                                            {0.02, 1.3236},
                                                                            {0.1, 5.84924},
                                                                            {0.3, 13.2316},
                                                                            {0.8, 14.70}},
                                                                           -0.8, 0.8);
const std::array<float, kPoints> gcClip4Table = AC::MonotoneTable<kPoints>({{-0.8, -6.0006},
                                                                            {-0.2, -5.81752},
                                                                            {-0.1, -5.66496},
                                                                            {-0.05, -3.05},
                                                                            {-0.02, -1.3412},
                                                                            {0.0, 0.0},
                                                                            {0.02, 1.3412},
                                                                            {0.1, 6.11831},
                                                                            {0.2, 10.5231},
                                                                            {0.4, 15.0252},
                                                                            {0.8, 15.111}},
                                                                           -0.8, 0.8);
// The positive half of an odd-symmetric output stage.
const std::array<float, kPoints> gcClipKMTable = AC::MonotoneTable<kPoints>(
    {{0.0, 0.0}, {0.25, 0.23892}, {0.5, 0.428761}, {1.0, 0.515711}, {2.0, 0.565174}, {3.0, 0.588946}, {4.0, 0.604712}},
    0.0, 4.0);
// Slopes for drive outside the table. The upper one goes to both km_ and kmOdd_ in Initialize,
// since the two must carry on alike above 4.
constexpr float kKMSlopeBelow = 0.9997475f, kKMSlopeAbove = 0.0077082f;
} // namespace ClipperDetails

namespace {
using Term = AC::StackTerm<2, 9>;
// Columns B0 B1 B2 B3 A0 A1 A2 A3 A4; powers of (bass value, treble value).
const Term kToneStack[] = {
    {{0, 0}, {-1.2, -0.00045950097, -5.4021623e-08, 0, 0.20432173, 0.00035256724, 1.0465198e-08, 2.4555472e-14, 0}},
    {{1, 0},
     {1, -0.0017418922, -8.4807874e-07, -8.913568e-11, 1, 0.0016789469, 6.0697397e-07, 1.7312105e-11, 4.051653e-17}},
    {{0, 1}, {0, -5.253731e-06, 1.510995e-08, 0, 0, 0.00012510776, 7.724002e-08, 2.337339e-13, 0}},
    {{1, 1},
     {0, 0.00018406301, 1.0564926e-07, 2.4931418e-11, 0, 0.00018369818, 4.125246e-07, 1.2786978e-10, 3.8566093e-16}},
    {{2, 0},
     {0, 0.0017514263, 8.4807874e-07, 8.913568e-11, 0, -0.0016692372, -6.06974e-07, -1.7312105e-11, -4.051653e-17}},
    {{0, 2}, {0, 0.00010945274, 3.0099503e-08, 0, 0, -1.8424544e-05, -3.093304e-08, -2.300505e-13, 0}},
    {{2, 1},
     {0, -9.121061e-05, -1.0564926e-07, -2.4931418e-11, 0, -9.121061e-05, -4.1252554e-07, -1.2786978e-10,
      -3.8566093e-16}},
    {{1, 2},
     {0, -9.121061e-05, 1.5049751e-07, 4.966418e-11, 0, -9.121061e-05, -1.5095266e-07, -5.1456603e-11, -3.795833e-16}},
    {{2, 2}, {0, 0, -1.5049751e-07, -4.966418e-11, 0, 0, 1.5095357e-07, 5.1456603e-11, 3.795833e-16}},
};

// Per-band constants of the analogue prototype. UpdateGEq divides by s4 to make the s² coefficient
// 1, which leaves d0 / s4 as the squared centre frequency in rad/s.
struct BandRow {
    double d0, s4;
};
// Both columns are negative, so their quotient is positive and has a real root. Row 0 gives
// sqrt(50 / 0.0002798874) ≈ 423 rad/s, about 67 Hz; the centres then rise by roughly an octave a
// row to about 17.3 kHz.
const BandRow kBandRows[Amp::kBands] = {
    {-50, -0.00027988740},         {-73.5294113, -0.00013049439}, {-106.38298, -4.2732689e-05},
    {-227.27272, -2.3870925e-05},  {-500, -1.0843950e-05},        {-892.857117, -5.2444666e-06},
    {-2272.72729, -3.4985926e-06}, {-5000, -1.9423951e-06},       {-10638.2979, -8.9650860e-07},
};

// About 0.794. Process clamps to it and OutputBound is built on it, so the two stay in step.
const float kClipLimit = Utils::dB2Linear(-2.0f);

// G·(s + ω·zeroFactor)/(s + ω·poleFactor), the first-order shelf with its 10^(∓g/40) factors.
void LoadShelf(Filter::FilterOrder1_NEON& f, float hz, double zeroFactor, double poleFactor, float gain, float fs)
{
    // High frequencies get `gain` and DC gets gain · zeroFactor / poleFactor. For the input shelf
    // that is 1.2589 / 0.7943 ≈ 1.585, a lift of 4 dB below the corner and none above it.
    const double w = AC::Omega(hz, fs);
    float b[2], a[1];
    Filter::Bilinear(b, a, static_cast<float>(gain * w * zeroFactor), gain, static_cast<float>(w * poleFactor), 1.0f,
                     fs);
    f.SetCoeffsZ(b[0], b[1], a[0]);
}

// G·s/(s + 2π·hz), not pre-warped.
void LoadHighPassZ(Filter::FilterOrder1_NEON& f, float hz, float gain, float fs)
{
    float b[2], a[1];
    Filter::BilinearZP(b, a, 0.0f, hz, gain, fs);
    f.SetCoeffsZ(b[0], b[1], a[0]);
}

// ω/(s + ω), pre-warped.
void LoadLowPass(Filter::FilterOrder1_NEON& f, float hz, float fs)
{
    // The bilinear transform squeezes high frequencies downwards, and pre-warping cancels that at
    // the corner. Without it a 17 kHz corner at a 44.1 kHz rate would land near 12.4 kHz.
    const float w = static_cast<float>(AC::Omega(hz, fs));
    float b[2], a[1];
    Filter::Bilinear(b, a, w, 0.0f, w, 1.0f, fs);
    f.SetCoeffsZ(b[0], b[1], a[0]);
}
} // namespace

// The clamp limit times the final boost, 0.794 · 10 ≈ 7.94. Being static it can't read
// outputLevelDb_, so the 20 dB here must be kept equal to the value set in Initialize.
float Amp::OutputBound() noexcept { return kClipLimit * Utils::dB2Linear(20.0f); }

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    using namespace ClipperDetails;
    // Each range repeats the end points its table was built with. Changing one without the other
    // would stretch the curve, so that entries are read at the wrong drive.
    AC::InitializeFlatCurve(clipper1_, gcClip1Table, -4.5f, 4.5f);
    AC::InitializeFlatCurve(clipper2_, gcClip2Table, -1.0f, 1.0f);
    AC::InitializeFlatCurve(clipper3_, gcClip3Table, -0.8f, 0.8f);
    AC::InitializeFlatCurve(clipper4_, gcClip4Table, -0.8f, 0.8f);
    km_.Initialize(gcClipKMTable.data(), kPoints, 0.0f, 4.0f, kKMSlopeBelow, kKMSlopeAbove);
    AC::InitializeOddCurve(kmOdd_, gcClipKMTable, 4.0f, kKMSlopeAbove);
    // Works on curves that are already loaded, so it has to follow the calls above, with the same
    // ranges.
    AC::PinOrigin(clipper1_, -4.5f, 4.5f);
    AC::PinOrigin(clipper2_, -1.0f, 1.0f);
    AC::PinOrigin(clipper3_, -0.8f, 0.8f);
    AC::PinOrigin(clipper4_, -0.8f, 0.8f);
    AmpCommon::InitializeAll(Sections());
    // Fixed levels that no setter touches: about 0.0071 into the first filter, 0.0355 ahead of the
    // final clamp and 10 after it. They are converted to factors here once, so Process does no dB
    // arithmetic.
    inputLevelDb_ = -43.0f;
    outputLevelDb_ = 20.0f;
    preClipLevelDb_ = -29.0f;
    inputGain_ = Utils::dB2Linear(inputLevelDb_);
    outputGain_ = Utils::dB2Linear(outputLevelDb_);
    preClipGain_ = Utils::dB2Linear(preClipLevelDb_);
    life_.Initialized();
}

void Amp::Deinitialize()
{
    for (auto* c : {&clipper1_, &clipper2_, &clipper3_, &clipper4_, &km_, &kmOdd_})
        c->Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    if (fs == life_.SampleRate())
        return;
    // The rate must be stored first, because the update methods read it back from life_. The
    // reverb gets it even when the check below ends the call early.
    life_.SetSampleRate(fs);
    reverb_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    // The first four methods don't test for a usable rate themselves and rely on the check above.
    // Together with the tone, mid and band updates they cover the filter sections of the chain,
    // apart from the reverb's own.
    UpdateFilterPre1();
    UpdateFilterPost1();
    UpdateFilterPre2();
    UpdateFixedSections();
    UpdateToneEq();
    UpdateMidEq();
    for (unsigned band = 0; band < kBands; ++band)
        UpdateGEq(band);
}

void Amp::SetMaxBufferSize(int n)
{
    // Expects n to be 0 or more: the reverb takes an unsigned size, and the cast would turn -1
    // into a huge one.
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    // The tone stack and the shapers are not part of Sections(), so they need their own calls;
    // otherwise old signal would ring on into the next run. Knob values are left alone.
    toneStack_.Reset();
    shapers_.Reset();
}

// Knobs are held within 0..1 so that no stored form turns negative (or, for the bands,
// past the point where the prototype divides by 0).
void Amp::Gain(float x) { gain_ = AC::AudioTaper(AmpCommon::KnobTravel(x)); }

// Linear, with full travel giving 0.06 and half travel 0.03. Process applies it after the reverb
// and ahead of the tone stack, so it also sets how hard the final clamp is hit.
void Amp::Volume(float x) { volume_ = 0.06f * AmpCommon::KnobTravel(x); }

void Amp::Bass(float x)
{
    // Stored upside down, as the stack's formulas expect. Its gain at DC is (v - 1.2) / (v +
    // 0.2043): about -5.55 with the knob fully up (v = 0.01) and about -0.18 fully down (v =
    // 0.99).
    const float v = 1.0f - AmpCommon::KnobTravel(x);
    if (v == bass_)
        return;
    // The stack's A4 comes to bass · (1 - bass) times a treble polynomial, so at exactly 0 or 1 it
    // would vanish and the filter would lose an order. The polynomial is positive at both treble
    // ends, so Treble needs no such margin.
    bass_ = v <= 0.01f ? 0.01f : std::min(v, 0.99f);
    UpdateToneEq();
}

void Amp::Treble(float x)
{
    const float v = 1.0f - AmpCommon::KnobTravel(x);
    if (v == treble_)
        return;
    treble_ = v;
    UpdateToneEq();
}

void Amp::Mid(float x)
{
    const float v = AmpCommon::KnobTravel(x);
    if (v == mid_)
        return;
    mid_ = v;
    UpdateMidEq();
}

void Amp::MidFrequency(float x)
{
    const float k = AmpCommon::KnobTravel(x);
    // Two straight lines that meet at 0.85 for k = 0.5. The lower half of the travel covers 0 to
    // 0.85 and the upper half only 0.85 to 1, where the centre frequency climbs fastest: k = 0.25
    // gives 0.425, k = 0.75 gives 0.925.
    const float v = k < 0.5f ? 1.7f * k : 0.85f + 0.3f * (k - 0.5f);
    if (v == midFrequency_)
        return;
    midFrequency_ = v;
    UpdateMidEq();
}

void Amp::GEq(unsigned band, float x)
{
    band = std::min(band, kBands - 1);
    const float k = AmpCommon::KnobTravel(x);
    // Two quartic halves that meet at 0.5, steep in the middle and flat at the ends. k = 0.25
    // gives 0.5 · 0.5⁴ = 0.03125, already about -13 dB, and k = 0.75 gives the mirror image
    // 0.96875. The second base is negative or 0, which std::pow accepts because the exponent is a
    // whole number.
    const float g = k <= 0.5f ? 0.5f * std::pow(2.0f * k, 4.0f) : 1.0f - 0.5f * std::pow(2.0f * k - 2.0f, 4.0f);
    if (g == bands_[band])
        return;
    bands_[band] = g;
    UpdateGEq(band);
}

void Amp::UpdateFilterPre1()
{
    const float fs = life_.SampleRate();
    const double w1 = AC::Omega(15.0f, fs), w2 = AC::Omega(2800.0f, fs);
    float b[3], a[2];
    // w2·s / ((s + w1)(s + w2)): a 15 Hz high-pass and a 2800 Hz low-pass multiplied out into one
    // second-order section, with a gain close to 1 between the corners.
    Filter::Bilinear(b, a, 0.0f, static_cast<float>(w2), 0.0f, static_cast<float>(w1 * w2), static_cast<float>(w1 + w2),
                     1.0f, fs);
    AC::LoadZ(inputBandPass_, b, a);
    LoadShelf(inputShelf_, 550.0f, 1.25892544, 0.794328213, 1.0f, fs);
}

void Amp::UpdateFilterPost1()
{
    const float fs = life_.SampleRate();
    LoadHighPassZ(stage1HighPass_, 260.0f, Utils::dB2Linear(-3.0f), fs);
    // The factors alone would lift DC by 5.5 dB. The -5.5 dB gain turns that into unity at the
    // bottom and a cut at the top. The 7485 Hz shelf of stage 2 pairs its 17 dB with -17 dB in the
    // same way.
    LoadShelf(stage1TrebleCut_, 11600.0f, 1.37246096, 0.728618145, Utils::dB2Linear(-5.5f), fs);
}

void Amp::UpdateFilterPre2()
{
    const float fs = life_.SampleRate();
    LoadHighPassZ(stage2Blocker_, 10.0f, 1.0f, fs);
    // 0.4217 / 2.3714 ≈ 0.178, so the lows drop by 15 dB while the highs keep unity gain. The two
    // 16 Hz shelves in UpdateFixedSections use the same factors.
    LoadShelf(stage2BassCut_, 180.0f, 0.42169651, 2.37137365, 1.0f, fs);
    LoadShelf(stage2TrebleCut_, 7485.0f, 2.66072512, 0.375837386, Utils::dB2Linear(-17.0f), fs);
}

void Amp::UpdateFixedSections()
{
    const float fs = life_.SampleRate();
    LoadHighPassZ(stage2HighPass_, 60.0f, Utils::dB2Linear(-1.0f), fs);
    LoadShelf(stage3BassCut_, 16.0f, 0.42169651, 2.37137365, 1.0f, fs);
    LoadLowPass(stage3LowPass_, 17000.0f, fs);
    AC::DesignHighPass1(stage4HighPass_, 1.0f, 70.0f, fs);
    LoadShelf(stage5BassCut_, 16.0f, 0.42169651, 2.37137365, 1.0f, fs);
    LoadLowPass(stage5LowPass_, 17000.0f, fs);
    LoadHighPassZ(stage6Blocker_, 1.5f, 1.0f, fs);
}

void Amp::UpdateToneEq()
{
    if (!life_.Designable())
        return;
    // Each coefficient is a polynomial in the two stored values. With both at 0.5, B0 = -1.2 + 0.5
    // = -0.7 and A0 = 0.2043 + 0.5 = 0.7043, a DC gain of about -0.99, so the stack inverts the
    // signal.
    const auto c = AC::SumTerms<2, 9>(kToneStack, {bass_, treble_});
    float f[9];
    for (std::size_t i = 0; i < 9; ++i)
        f[i] = static_cast<float>(c[i]);
    float b[5], a[4];
    // Coefficients go in by rising power of s, numerator first. The literal 0 is the missing B4:
    // the numerator is only third order, so the gain falls away at the very top.
    Filter::Bilinear(b, a, f[0], f[1], f[2], f[3], 0.0f, f[4], f[5], f[6], f[7], f[8], life_.SampleRate());
    toneStack_.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
}

void Amp::UpdateMidEq()
{
    if (!life_.Designable())
        return;
    // B0 / B2 reduces to an expression in v alone, so the mid knob doesn't move the centre. With
    // MidFrequency at 0, 0.5 and 1 the centre lies near 216 Hz, 1 kHz and 2.85 kHz.
    const float u = 1.0f - mid_, v = 1.0f - midFrequency_, u2 = u * u, v2 = v * v;
    const float B0 = 3525.0f * u2 - 3525.0f * u - 552.25f;
    const float B1 = 0.159153029f * u2 + 1.94089067f * u2 * v + 0.0862618089f * u * v + 0.00707346806f * u -
                     2.3312254f * v - 0.191160485f;
    const float B2 = 0.00162996002f * u2 * v2 + 0.000267313444f * u2 * v + 1.09598514e-05f * u2 -
                     0.00162996002f * u * v2 - 0.000267313444f * u * v - 1.09598514e-05f * u - 0.000255360414f * v2 -
                     4.1879106e-05f * v - 1.71704335e-06f;
    const float A1 = -0.159153029f * u2 - 1.94089067f * u2 * v + 3.96804309f * u * v + 0.32537955f * u +
                     0.304072887f * v + 0.0249339752f;
    float b[3], a[2];
    // The denominator reuses -B0 and -B2, so the gain far from the centre is -1 at any setting,
    // and at the centre it is B1 / A1. With mid_ at 0.5, B1 equals -A1 and the section only
    // inverts. With midFrequency_ at 0.85, full mid gives -0.541 / 0.0705 ≈ -7.7, a boost of
    // nearly 18 dB, and zero mid the matching cut.
    Filter::Bilinear(b, a, B0, B1, B2, -B0, A1, -B2, life_.SampleRate());
    AC::LoadZ(midSection_, b, a);
}

void Amp::UpdateGEq(unsigned band)
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    const double g = bands_[band];
    // Mirror images around g = 0.5, where both are -0.434 and the band is flat. At g = 1 they are
    // -0.039 and -0.329, a ratio of 8.44 or +18.5 dB, and g = 0 swaps them for -18.5 dB. Both stay
    // negative over 0..1, so dividing by the negative s4 makes a and c positive, as the root and
    // logarithms below need.
    const double d1 = g * g - 0.71 * g - 0.329, d3 = g * g - 1.29 * g - 0.039;
    const double s4 = kBandRows[band].s4;
    const double a = d1 / s4, c = d3 / s4, w2 = kBandRows[band].d0 / s4;
    // y is 1 / (2Q) with Q = sqrt(w2 / (a·c)). The next line takes its inverse hyperbolic sine and
    // multiplies by 2 / ln 2, which gives the bandwidth in octaves.
    const double y = 1.0 / (2.0 * std::sqrt(w2 / (c * a)));
    const double bw = std::log(y + std::sqrt(y * y + 1.0)) * 2.8853900817779268;
    const float gainDb = Utils::Linear2dB(static_cast<float>(c / a));
    const float f0 = static_cast<float>(std::sqrt(w2) / 6.2831855);
    const double w = 6.2831855 * f0 / fs, sinW = std::sin(w), cosW = std::cos(w);
    const float k = std::exp2f(static_cast<float>(0.5 * bw * 0.5437975));
    // f0 cancels out and 0.30103 is log10(2), so the result is simply bw · 0.5437975, still in
    // octaves.
    const double bwWarped = std::log10((f0 * k) / (f0 / k)) / 0.3010299956639812;
    const double alpha = sinW * std::sinh(0.34657359027997264 * bwWarped * w / sinW);
    // The square root of the linear gain, because the peaking form multiplies alpha by A in the
    // numerator and divides by A in the denominator, so the centre gain is A². At 0 dB A is 1,
    // both halves match and the band passes its input unchanged.
    const double A = std::sqrt(static_cast<double>(Utils::dB2Linear(gainDb)));
    const double norm = 1.0 + alpha / A;
    const float b0 = static_cast<float>((1.0 + alpha * A) / norm), b1 = static_cast<float>(-2.0 * cosW / norm);
    const float b2 = static_cast<float>((1.0 - alpha * A) / norm), a2 = static_cast<float>((1.0 - alpha / A) / norm);
    // b1 appears twice because numerator and denominator of a peaking filter share the -2·cos(w)
    // term.
    bandSections_[band].SetCoeffsZ(b0, b1, b2, b1, a2);
    // This filter and the low-pass below don't depend on the band. They are set here because
    // SetSampleRate runs this method for each band, and loading them again gives the same
    // coefficients. 31415.9277 rad/s is 5 kHz, passed without pre-warping.
    LoadHighPassZ(eqHighPass_, 260.0f, 1.0f, fs);
    float lb[2], la[1];
    Filter::Bilinear(lb, la, 31415.9277f, 0.0f, 31415.9277f, 1.0f, fs);
    eqLowPass_.SetCoeffsZ(lb[0], lb[1], la[0]);
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The only read of `in`. From here on each step works in place on `out`.
    AC::ScaleBlock(in, out, n, inputGain_);
    Filter::ProcessInSeries(out, n, inputBandPass_, inputShelf_);
    // Each non-linear step has its own shaper slot, 0 to 4 for the curves and 5 for the clamp. A
    // new one needs a slot of its own, so that two points of the chain never mix their state.
    AC::ShapeBlock(shapers_[0], clipper1_, out, n);
    Filter::ProcessInSeries(out, n, stage1HighPass_, stage1TrebleCut_, stage2Blocker_, stage2BassCut_,
                            stage2TrebleCut_);
    AC::ShapeBlock(shapers_[1], clipper2_, out, n);
    stage2HighPass_.Process(out, n);
    AC::ScaleBlock(out, n, gain_);
    Filter::ProcessInSeries(out, n, stage3BassCut_, stage3LowPass_);
    AC::ShapeBlock(shapers_[2], clipper3_, out, n);
    stage4HighPass_.Process(out, n);
    // The table covers only positive drive, so negative samples are looked up by magnitude and
    // negated: -2 gives -0.565174. kmOdd_ must describe this same function, or the sound would
    // change with the anti-aliasing level.
    shapers_[3].Process(
        out, n,
        TK::ShapeWithCurveMeans{[this](float v) { return v >= 0.0f ? km_.Lookup(v) : -km_.Lookup(-v); }, kmOdd_});
    Filter::ProcessInSeries(out, n, stage5BassCut_, stage5LowPass_);
    AC::ShapeBlock(shapers_[4], clipper4_, out, n);
    stage6Blocker_.Process(out, n);
    reverb_.Process(out, out, n);
    AC::ScaleBlock(out, n, volume_);
    toneStack_.Process(out, n);
    Filter::ProcessInSeries(out, n, midSection_, eqHighPass_);
    // In twos, the last band with the low-pass: the longest runs whose state stays in registers.
    auto& bands = bandSections_;
    Filter::ProcessInSeries(out, n, bands[0], bands[1]);
    Filter::ProcessInSeries(out, n, bands[2], bands[3]);
    Filter::ProcessInSeries(out, n, bands[4], bands[5]);
    Filter::ProcessInSeries(out, n, bands[6], bands[7]);
    Filter::ProcessInSeries(out, n, bands[8], eqLowPass_);
    // Scale, clamp, then boost: a sample of 30 becomes 1.06, is held at 0.794 and leaves as 7.94.
    // Boosting before the clamp would break OutputBound.
    AC::ScaleBlock(out, n, preClipGain_);
    AC::ClampBlock(shapers_[5], out, n, -kClipLimit, kClipLimit);
    AC::ScaleBlock(out, n, outputGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::RandallWarhead

TONEWELL_REGISTER_AMP(18, Vorn::Dorvek::FX::TWMO::RandallWarhead::Amp)
