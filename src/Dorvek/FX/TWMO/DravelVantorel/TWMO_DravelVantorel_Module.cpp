/*
 * Drives the signal through one tube curve twice, with a gain before each pass, then filters it,
 * adds reverb and scales it by volume. A clamp to ±1 follows the volume, so the fixed trim behind
 * it sets the highest possible output. Gain and volume knobs only store a factor, while tone knobs
 * redesign the stack. SetSampleRate designs the filters and has to run before Process.
 */
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::DravelVantorel {

namespace AC = AmpCommon;

namespace {
const float gcGain1Scale = TK::Utils::dB2Linear(45.0f);
const float gcGain2Low = TK::Utils::dB2Linear(5.0f);
const float gcGain2High = TK::Utils::dB2Linear(30.0f);
const float gcVolumeScale = TK::Utils::dB2Linear(21.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-9.5f);

constexpr unsigned kShaperPoints = 67;

const std::array<float, kShaperPoints>& AllocateClipper()
{
    // A rising tube curve over -3.234..8 (grid step 8/47): cut off softly below, saturating
    // at 1 above, passing through 0 at grid point 19.
    constexpr int n = kShaperPoints;
    auto at = [](int i) { return AC::GridX(i, n, Module::kShaperMin, Module::kShaperMax); };
    static const std::array<float, kShaperPoints> scTable =
        AC::MonotoneTable<kShaperPoints>({{at(0), -0.566682},
                                          {0.0, 0.0},
                                          {at(20), 0.0335131},
                                          {at(36), 0.583341},
                                          {at(48), 0.93527},
                                          {at(64), 0.998918},
                                          {at(66), 1.0}},
                                         Module::kShaperMin, Module::kShaperMax);
    return scTable;
}
} // namespace

// About 0.335, the trim factor applied to a clamped sample of 1.
float Module::OutputBound() noexcept { return gcTrimOut; }

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeFlatCurve(shaper_, AllocateClipper(), kShaperMin, kShaperMax);
    reverb_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    shaper_.Deinitialize();
    reverb_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    reverb_.SetSampleRate(fs);
    AC::DesignHighPass2(highPass1_, 1.0f, 150.0f, 0.7f, fs);
    AC::DesignLowPass2(lowPass_, 1.0f, 4800.0f, 0.7f, fs);
    AC::DesignHighPass1(highPass2_, 1.0f, 280.0f, fs);
    // Needed here because the setters redesign only on a moved knob, and a new rate has to reach
    // the stack too.
    UpdateToneEQ();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
}

void Module::Reset()
{
    highPass1_.Reset();
    lowPass_.Reset();
    highPass2_.Reset();
    toneStack_.Reset();
    reverb_.Reset();
    shapers_.Reset();
}

void Module::Gain1(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Squared taper on a factor of about 178 (45 dB): 0.5 gives 0.25 · 178 = 44.5, or 33 dB, and 0
    // lets no input through.
    gain1_ = AC::Square(x) * gcGain1Scale;
}

void Module::Gain2(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The blend is between linear factors of about 1.78 and 31.6, so this stage still adds 5 dB
    // with the knob at 0.
    gain2_ = AC::Blend(gcGain2Low, gcGain2High, AC::Square(x));
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    UpdateToneEQ();
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneEQ();
}

void Module::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateToneEQ();
}

void Module::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    volumeGain_ = x * gcVolumeScale;
}

void Module::UpdateToneEQ()
{
    if (life_.SampleRate() <= 0.0f)
        return;
    // Bass 0.5 becomes 0.125 and treble 0.5 becomes 0.25, while mid stays linear. Treble appears
    // only in B, so it moves the zeros and leaves the poles alone.
    const double l = AC::Cube(bass_), m = mid_, t = AC::Square(treble_);
    AC::Analog3 p;
    // Each B term below has a knob factor, so with all three knobs at 0 the stack passes nothing.
    p.B[0] = 0.0;
    p.B[1] = 0.0375375 * l + 0.0043037501 * m + 3.7500002e-05 * t;
    p.B[2] = 2.18025e-06 * l + 2.3864999e-07 * m + 7.74e-07 * t + 2.0645624e-05 * l * m;
    p.B[3] = 1.1446875e-09 * l * m + 3.7125001e-09 * l * t;
    p.A[0] = 1.0;
    p.A[1] = 0.020677499 + 0.0375375 * l + 0.0043037501 * m;
    p.A[2] = 7.74e-07 + 0.00010118025 * l + 2.3864999e-07 * m + 2.0645624e-05 * l * m;
    // A[3] and B[3] both carry bass as a factor, so at bass 0 the stack becomes second order.
    p.A[3] = 3.7125001e-09 * l + 1.1446875e-09 * l * m;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    AC::ScaleBlock(in, out, n, gain1_);
    highPass1_.Process(out, n);
    AC::ShapeBlock(shapers_[0], shaper_, out, n);
    // No filter sits between the two passes, so an offset left by the lopsided curve is amplified
    // here and shifts the second pass; the 280 Hz high-pass then takes out the DC.
    AC::ScaleBlock(out, n, gain2_);
    AC::ShapeBlock(shapers_[1], shaper_, out, n);
    highPass2_.Process(out, n);
    lowPass_.Process(out, n);
    toneStack_.Process(out, n);
    reverb_.Process(out, out, n);
    AC::ScaleBlock(out, n, volumeGain_);
    // At full volume (a factor of about 11.2) samples beyond roughly ±0.089 reach this clamp.
    AC::ClampBlock(shapers_[2], out, n, -1.0f, 1.0f);
    AC::ScaleBlock(out, n, gcTrimOut);
}

std::span<const float> Module::ClipperTable() { return AllocateClipper(); }

} // namespace Vorn::Dorvek::FX::TWMO::DravelVantorel

TONEWELL_REGISTER_AMP(7, Vorn::Dorvek::FX::TWMO::DravelVantorel::Module)
