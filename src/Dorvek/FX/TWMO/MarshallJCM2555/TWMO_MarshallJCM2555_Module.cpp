/*
 * Runs a two-channel preamp in place: a gain-dependent low-pass and high-pass, one asymmetric
 * clipper, then the tone, presence and output filters and a final gain. Both channels share this
 * path and the same clipper; the lead switch changes just the low-pass ahead of it and the output
 * gain. Setters store the mapped knob and redesign the filters that depend on it. The designs wait
 * until a sample rate is known, and SetSampleRate then runs them all from the stored knobs.
 */
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"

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

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::MarshallJCM2555 {

namespace AC = AmpCommon;

namespace {
// With the gain knob at 1 this multiplies by about 1122 ahead of the clipper. The low-pass gains
// below offset it, leaving about 50 dB of drive for lead and 31 dB for clean.
const float gcGainHighPassScale = TK::Utils::dB2Linear(61.0f);
const float gcLeadLowPassGain = TK::Utils::dB2Linear(-11.0f);
const float gcCleanLowPassGain = TK::Utils::dB2Linear(-30.0f);
const float gcLeadOut = TK::Utils::dB2Linear(0.1f);
const float gcCleanOut = TK::Utils::dB2Linear(2.0f);

// 65 points over -5 to 5 lie 0.15625 apart, which puts each knot below on a table point, with 0 at
// the centre, index 32.
constexpr unsigned kLeadClipperPoints = 65;
constexpr float kLeadClipperRange = 5.0f;

// Asymmetric lead clipper over -5..5: harder on the negative side.
const std::array<float, kLeadClipperPoints> scLeadClipper =
    AC::MonotoneTable<kLeadClipperPoints>({{-5.0, -1.06283},
                                           {-1.25, -0.892102},
                                           {-0.625, -0.61746},
                                           {0.0, 0.0},
                                           {0.625, 0.623422},
                                           {1.25, 1.12896},
                                           {2.5, 1.3874},
                                           {5.0, 1.52029}},
                                          -kLeadClipperRange, kLeadClipperRange);
} // namespace

Module::Module() : shaper_(AC::TableCurve::Flat(scLeadClipper, -kLeadClipperRange, kLeadClipperRange)) {}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Module::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateGainFilter();
    UpdateMidTreble();
    UpdateBass();
    UpdateTrebleShelf();
    UpdatePresence();
    if (life_.Designable())
        AC::DesignHighPass1(outputHighPass_, 1.0f, 50.0f, fs);
    UpdateOutputGain();
}

void Module::Reset()
{
    AmpCommon::ResetAll(Sections());
    // Not part of Sections, so the shapers' own state is cleared separately.
    shapers_.Reset();
}

void Module::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain_)
        return;
    gain_ = x;
    UpdateGainFilter();
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Capped before the comparison, so moving the knob between 0.8 and 1 causes no redesign.
    const float b = std::min(x, 0.8f);
    if (b == bass_)
        return;
    bass_ = b;
    UpdateBass();
}

void Module::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateMidTreble();
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    // Treble feeds two filters, the combined mid and treble network and the separate shelf, and
    // both must follow it.
    UpdateMidTreble();
    UpdateTrebleShelf();
}

void Module::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == presence_)
        return;
    presence_ = x;
    UpdatePresence();
}

void Module::LeadMaster(float x)
{
    x = AmpCommon::KnobTravel(x);
    leadMaster_ = x;
    UpdateOutputGain();
}

void Module::Master(float x)
{
    x = AmpCommon::KnobTravel(x);
    master_ = x;
    UpdateOutputGain();
}

void Module::Lead(bool on)
{
    if (on == lead_)
        return;
    lead_ = on;
    // Both the output gain and the low-pass ahead of the clipper depend on lead_, so both are
    // redone.
    UpdateOutputGain();
    UpdateGainFilter();
}

void Module::UpdateOutputGain() noexcept
{
    const float m2 = master_ * master_;
    // Masters act as squares, and lead multiplies the two. With both at 0.5, lead gives 0.0625 ·
    // 1.01 and clean 0.25 · 1.26, about 0.31, ignoring the lead master.
    outputGain_ = lead_ ? leadMaster_ * leadMaster_ * m2 * gcLeadOut : m2 * gcCleanOut;
}

void Module::UpdateGainFilter()
{
    if (!life_.Designable())
        return;
    const float g = gain_, rest = AC::Square(1.0f - g);
    // Turning the gain down also thins the lows: the corner is 357 Hz at g = 1, 2107 Hz at 0.5 and
    // 7357 Hz at 0, where the gain factor is zero as well.
    AC::DesignHighPass1(gainHighPass_, gcGainHighPassScale * g, 357.0f + 7000.0f * rest, life_.SampleRate());
    bool filters = true;
    if (lead_) {
        AC::DesignLowPass1(gainLowPass_, gcLeadLowPassGain, 753.0f + 150.0f * rest, life_.SampleRate());
    } else if (g > 0.8f) {
        // The corner falls from 20 kHz just above g = 0.8 to 5 kHz at g = 1.
        AC::DesignLowPass1(gainLowPass_, gcCleanLowPassGain, 20000.0f - 75000.0f * (g - 0.8f), life_.SampleRate());
    } else {
        // A lone b0 makes the section a plain -30 dB gain without memory.
        gainLowPass_.SetCoeffsZ(gcCleanLowPassGain, 0.0f, 0.0f);
        filters = false;
    }
    // History is cleared just when the section changes between filtering and plain gain, so that
    // old state does not leak across the switch. Knob moves within either kind keep the signal
    // continuous.
    if (filters != gainLowPassFilters_) {
        gainLowPass_.Reset();
        gainLowPassFilters_ = filters;
    }
}

void Module::UpdateMidTreble()
{
    if (!life_.Designable())
        return;
    const double t = treble_, m = mid_;
    const double tm = t * m, t2 = t * t, m2 = m * m;
    AC::Analog3 p;
    // Index k holds the factor of s to the power k. The constant terms on both sides are negative,
    // so the signs cancel: the gain at DC is 1.65 / (2.092 + 0.2794 · t), about 0.79 at t = 0 and
    // 0.70 at t = 1, whatever the mid setting.
    p.B[0] = -1.65e+12;
    p.B[1] = -3.6795e+08 + 1.62624e+08 * t - 1.65e+09 * m;
    p.B[2] = -9260.13 - 80961.342 * t - 375705.0 * m - 9537.0 * tm + 77550.0 * m2;
    p.B[3] = -0.17061 - 3.787542 * t - 9.38355 * m + 3.378078 * tm + 5.63013 * m2 + 0.375342 * t * m2;
    p.A[0] = -2.092e+12 - 2.794e+11 * t;
    p.A[1] = -3.2730298e+09 - 4.2139196e+08 * t - 2.092e+09 * m - 2.794e+08 * tm + 42412920.0 * t2;
    p.A[2] = -584022.74 - 78800.419 * t - 343269.8 * m - 30671.96 * tm + 60310.206 * t2 + 98324.0 * m2 +
             13131.8 * t * m2 + 42412.92 * t2 * m;
    p.A[3] = -9.802775 - 1.3185651 * t - 3.7543299 * m + 0.063057456 * tm + 1.2221136 * t2 + 6.813026 * m2 +
             0.375342 * t * m2 + 0.33230278 * t2 * m - 0.63557912 * t2 * m2;
    AC::Load(midTreble_, p, life_.SampleRate());
}

void Module::UpdateBass()
{
    if (life_.Designable())
        AC::DesignLowShelf(bassShelf_, 1.0f, 30.0f * (bass_ - 0.85f), 150.0f, 0.7f, life_.SampleRate());
}

void Module::UpdateTrebleShelf()
{
    if (life_.Designable())
        AC::DesignHighShelf(trebleShelf_, 1.0f, -45.5f + 35.0f * treble_, 19000.0f, 0.4f, life_.SampleRate());
}

void Module::UpdatePresence()
{
    if (!life_.Designable())
        return;
    // The cube keeps the effect small until late in the travel: 0.5 gives p of about 0.043 and 0.5
    // dB, while 1 gives 0.343, 3.8 dB and a corner near 373 Hz.
    const float p = AC::Cube(0.7f * presence_);
    AC::DesignHighShelfMitra(presenceShelf_, 1.0f, 11.0f * p, 150.0f + 650.0f * p, life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    gainLowPass_.Process(io, io, n);
    gainHighPass_.Process(io, io, n);
    AC::ShapeBlock(shapers_[0], shaper_, io, n);
    midTreble_.Process(io, io, n);
    bassShelf_.Process(io, io, n);
    trebleShelf_.Process(io, io, n);
    presenceShelf_.Process(io, io, n);
    outputHighPass_.Process(io, io, n);
    AC::ScaleBlock(io, n, outputGain_);
}

// The span views the file's constant table, so it stays valid as long as the program runs and the
// caller owns nothing.
std::span<const float> Module::ClipperTable() { return scLeadClipper; }

} // namespace Vorn::Dorvek::FX::TWMO::MarshallJCM2555

TONEWELL_REGISTER_AMP(12, Vorn::Dorvek::FX::TWMO::MarshallJCM2555::Module)
