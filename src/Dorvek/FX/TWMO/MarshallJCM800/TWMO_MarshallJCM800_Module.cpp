/*
 * Sends one block in place through two pre-filters, a gain, a clipping curve, a tone stack, a
 * reverb and a presence peak, then a volume, a clamp and a fixed trim. The gain and tone setters
 * store their value and redesign the sections that depend on it. While life_ is not designable the
 * design is skipped, and SetSampleRate later rebuilds the sections from the stored values, so
 * knobs may be set before the rate is known.
 */
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::MarshallJCM800 {

namespace AC = AmpCommon;

namespace {
const float gcTrimOut = TK::Utils::dB2Linear(-5.9f);

constexpr unsigned kShaperPoints = 81;

// Built on the first call and kept for the life of the program, so the shaper and ClipperTable use
// the same values. With 81 points over -1 to 1 the step is 0.025 and input 0 falls on point 40.
const std::array<float, kShaperPoints>& AllocateClipperData()
{
    // Odd-symmetric: linear with slope 7/6 up to ±0.6, then bending into 1 at full scale.
    static const AC::Anchor half[] = {{0.125, 0.145833}, {0.5, 0.583333},   {0.6, 0.7},
                                      {0.75, 0.873254},  {0.875, 0.978618}, {1.0, 1.0}};
    static const std::array<float, kShaperPoints> scTable =
        AC::MonotoneTable<kShaperPoints>(AC::OddSymmetric(half), -1.0, 1.0);
    return scTable;
}
} // namespace

// The clamp in Process limits the signal to ±1 ahead of the trim, which leaves the trim itself,
// about 0.507, as the bound.
float Module::OutputBound() noexcept { return gcTrimOut; }

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeFlatCurve(shaper_, AllocateClipperData(), -1.0f, 1.0f);
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Module::Deinitialize()
{
    shaper_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    reverb_.SetSampleRate(fs);
    UpdatePreFilters();
    UpdateToneEQ();
    UpdatePresence();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
}

void Module::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Module::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    halfGain_ = 0.5f * x;
    UpdatePreFilters();
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    bass_ = x;
    UpdateToneEQ();
}

void Module::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    mid_ = x;
    UpdateToneEQ();
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    treble_ = x;
    UpdateToneEQ();
}

void Module::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    const float p = AC::Square(x);
    if (p == presence_)
        return;
    presence_ = p;
    UpdatePresence();
}

void Module::UpdatePreFilters()
{
    const double h2 = static_cast<double>(halfGain_) * halfGain_;
    // Set ahead of the check, so the gain is right even before a design is possible. Full travel
    // gives h2 = 0.25 and a gain of 16.55; zero travel still gives 0.05.
    preGain_ = static_cast<float>(0.05 + 66.0 * h2);
    if (!life_.Designable())
        return;
    // B[0] equals A[0], so the lows pass at unity for any gain. The gain at the top is B[2] /
    // A[2]: 4.9 at h2 = 0 and about 3.27 at h2 = 0.25, so the treble lift shrinks as the gain
    // rises.
    AC::Analog2 p1;
    p1.B[0] = 1470000.0;
    p1.B[1] = 1353.7229 - 882.0 * h2;
    p1.B[2] = 0.22730608 - 0.1948338 * h2;
    p1.A[0] = 1470000.0;
    p1.A[1] = 759.89998 - 42.000015 * h2 - 360.00002 * h2 * h2;
    p1.A[2] = 0.046388998 + 0.053015996 * h2 - 0.079524001 * h2 * h2;
    AC::Load(preFilter1_, p1, life_.SampleRate());
    // A high-pass around 72 Hz with a zero at 30 Hz.
    AC::Analog2 p2;
    p2.B[1] = 188.49556;
    p2.B[2] = 1.0;
    p2.A[0] = 202129.52;
    p2.A[1] = 1055.5752;
    p2.A[2] = 1.0;
    AC::Load(preFilter2_, p2, life_.SampleRate());
}

void Module::UpdateToneEQ()
{
    if (!life_.Designable())
        return;
    const double l = bass_, m = mid_, t = treble_;
    AC::Analog3 p;
    // The knobs multiply one another, so moving one means redesigning the whole section. With mid
    // at 0, B[3] is treble times A[3], so a treble of 0.5 gives a gain of 0.5 at the top. B[0] = 0
    // blocks DC.
    p.B[0] = 0.0;
    p.B[1] = 88.188 + 3527.52 * l + 88.0 * m + 1.88 * t;
    p.B[2] = 0.001306976 + 0.05227904 * l + 0.0495374 * m + 0.00272976 * t + 1.940136 * l * m - 0.0485034 * m * m;
    p.B[3] = 6.437684e-07 * m + 7.50684e-07 * t + 2.5750736e-05 * l * m + 3.002736e-05 * l * t - 7.50684e-07 * m * t -
             6.437684e-07 * m * m;
    p.A[0] = 160000.0;
    p.A[1] = 322.388 + 3527.52 * l + 88.0 * m;
    p.A[2] = 0.067924736 + 2.607799 * l - 0.0143506 * m + 1.940136 * l * m - 0.0485034 * m * m;
    p.A[3] = 7.50684e-07 + 3.002736e-05 * l - 1.069156e-07 * m + 2.5750736e-05 * l * m - 6.437684e-07 * m * m;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Module::UpdatePresence()
{
    if (!life_.Designable())
        return;
    // presence_ is already squared: half travel gives 0.25 and a 2.5 dB peak, full travel 10 dB.
    AC::DesignPeaking(presencePeak_, 1.0f, 10.0f * presence_, 2800.0f, 0.3f, life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    preFilter1_.Process(io, io, n);
    preFilter2_.Process(io, io, n);
    AC::ScaleBlock(io, n, preGain_);
    AC::ShapeBlock(shapers_[0], shaper_, io, n);
    toneStack_.Process(io, io, n);
    reverb_.Process(io, io, n);
    presencePeak_.Process(io, io, n);
    AC::ScaleBlock(io, n, volumeGain_);
    AC::ClampBlock(shapers_[1], io, n, -1.0f, 1.0f);
    AC::ScaleBlock(io, n, gcTrimOut);
}

std::span<const float> Module::ClipperTable() { return AllocateClipperData(); }

} // namespace Vorn::Dorvek::FX::TWMO::MarshallJCM800

TONEWELL_REGISTER_AMP(3, Vorn::Dorvek::FX::TWMO::MarshallJCM800::Module)
