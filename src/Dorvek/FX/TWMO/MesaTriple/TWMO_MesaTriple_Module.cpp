/*
 * Cuts the lows, applies the gain, clips through an asymmetric curve and rescales the positive
 * half, then runs a tone stack, a high-pass, a reverb, a presence peak, the volume, a clamp and a
 * trim, all in place. The gain knob changes a plain factor, while the tone knobs store a value and
 * redesign filters. UpdateToneEQ brings all four filter sections up to date, so SetSampleRate
 * needs no other design call once the rate is stored.
 */
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::MesaTriple {

namespace AC = AmpCommon;

namespace {
// A factor of about 224, reached at full gain. The knob is squared, so half travel gives about 56,
// or 35 dB.
const float gcPreGainScale = TK::Utils::dB2Linear(47.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-5.7f);

constexpr unsigned kShaperPoints = 81;

// Near 0 the slope is 0.231 / 0.125, about 1.85, for positive input and about 1.33 for negative
// input. The table is built on first use and kept.
const std::array<float, kShaperPoints>& AllocateClipperData()
{
    // Asymmetric: steeper for positive input, ±1 at the ends.
    static const std::array<float, kShaperPoints> scTable = AC::MonotoneTable<kShaperPoints>({{-1.0, -1.0},
                                                                                              {-0.75, -0.965479},
                                                                                              {-0.5, -0.735079},
                                                                                              {-0.125, -0.165676},
                                                                                              {0.0, 0.0},
                                                                                              {0.125, 0.231},
                                                                                              {0.5, 0.816147},
                                                                                              {0.75, 0.973236},
                                                                                              {1.0, 1.0}},
                                                                                             -1.0, 1.0);
    return scTable;
}
} // namespace

float Module::OutputBound() noexcept { return gcTrimOut; }

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeFlatCurve(shaper_, AllocateClipperData(), -1.0f, 1.0f);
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
    // Does not depend on the rate; worked out here so that the stored knob value counts even if
    // Gain was never called.
    preGain_ = gainKnob_ * gainKnob_ * gcPreGainScale;
    UpdateToneEQ();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
}

void Module::Reset()
{
    lowShelf_.Reset();
    highPass_.Reset();
    presencePeak_.Reset();
    toneStack_.Reset();
    reverb_.Reset();
    shapers_.Reset();
}

void Module::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    gainKnob_ = x;
    preGain_ = x * x * gcPreGainScale;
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
    // The squared value is what is stored and compared. Half travel gives 0.25 and a 2 dB peak,
    // full travel 8 dB.
    const float p = AC::Square(x);
    if (p == presence_)
        return;
    presence_ = p;
    UpdatePresence();
}

void Module::UpdatePresence()
{
    if (life_.Designable())
        AC::DesignPeaking(presencePeak_, 1.0f, 8.0f * presence_, 3000.0f, 0.3f, life_.SampleRate());
}

void Module::UpdateToneEQ()
{
    if (!life_.Designable())
        return;
    // These two depend on the sample rate alone, so a bass, mid or treble change designs them
    // again with the same result.
    AC::DesignLowShelf(lowShelf_, 1.0f, -14.0f, 500.0f, 0.5f, life_.SampleRate());
    AC::DesignHighPass2(highPass_, 1.0f, 100.0f, 1.1f, life_.SampleRate());
    UpdatePresence();
    // This stack is evaluated in single precision.
    const float b = bass_ * bass_, m = mid_, t = treble_;
    const float mt = m * t, m2 = m * m, t2 = t * t;
    // With mid at 0 and treble at 1 the t and t2 terms of A[3] cancel, so B[3] equals A[3] and the
    // top passes at unity. With mid and treble at 0, B[3] is 0 and the top rolls off. B[0] = 0
    // blocks DC.
    AC::Analog3 p;
    p.B[0] = 0.0;
    p.B[1] = 206.8f + 200.0f * m + 68.0f * t + 8272.0f * b;
    p.B[2] = 0.046783999f + 0.034000002f * m + 0.12784f * t + 1.8713599f * b + 4.1360002f * b * m;
    p.B[3] = 2.0195999e-05f * m + 3.196e-05f * t - 3.196e-05f * mt - 2.0195999e-05f * m2 + 0.00080784003f * b * m +
             0.0012784f * b * t;
    p.A[0] = 410000.0f + 100000.0f * t + 400000.0f * b;
    p.A[1] = 1047.3f + 205.0f * m + 253.3f * t + 9092.0f * b + 50.0f * mt - 5.0f * m2 - 17.0f * t2 + 200.0f * b * m +
             1932.0f * b * t;
    p.A[2] = 0.36581999f - 0.045049999f * m + 0.084264003f * t + 9.5192003f * b - 0.01435f * mt - 0.10895f * m2 -
             0.040460002f * t2 + 4.3579998f * b * m + 2.09216f * b * t - 0.0085000005f * m * t2 -
             0.024150001f * m2 * t + 0.96600002f * b * mt - 0.34f * b * t2;
    p.A[3] = 3.196e-05f - 1.0965e-05f * m + 7.9900001e-06f * t + 0.0012784f * b - 4.5390002e-06f * mt -
             2.0994999e-05f * m2 - 7.9900001e-06f * t2 + 0.00083979999f * b * m + 0.00031959999f * b * t +
             3.74e-06f * m * t2 - 3.4510001e-06f * m2 * t + 0.00013804001f * b * mt - 0.00031959999f * b * t2 +
             4.2500001e-06f * m2 * t2 - 0.00017f * b * m * t2;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The 14 dB cut below 500 Hz comes ahead of the gain, so the lows drive the curve less.
    lowShelf_.Process(io, io, n);
    AC::ScaleBlock(io, n, preGain_);
    AC::ShapeBlock(shapers_[0], shaper_, io, n);
    // The first function shapes one sample; the second gives its mean over the span from a to b.
    // The slope changes at 0, so a span that crosses it is split there. From -1 to 1 the halves
    // average -0.5 and 0.5 * kPositiveTrim, and the whole 0.25 * (kPositiveTrim - 1), where a
    // single midpoint would give 0.
    shapers_[2].Process(io, n,
                        TK::ShapeAndMean{[](float v) { return v > 0.0f ? v * kPositiveTrim : v; },
                                         [](float a, float b) {
                                             return TK::MeanSplitAtZero(
                                                 a, b, [](float x, float y) { return 0.5f * (x + y); },
                                                 [](float x, float y) { return kPositiveTrim * 0.5f * (x + y); });
                                         }});
    toneStack_.Process(io, io, n);
    highPass_.Process(io, io, n);
    reverb_.Process(io, io, n);
    presencePeak_.Process(io, io, n);
    AC::ScaleBlock(io, n, volumeGain_);
    // Follows the volume, so a high volume can clip here too. It also lets OutputBound return the
    // trim alone, about 0.519.
    AC::ClampBlock(shapers_[1], io, n, -1.0f, 1.0f);
    AC::ScaleBlock(io, n, gcTrimOut);
}

std::span<const float> Module::ClipperTable() { return AllocateClipperData(); }

} // namespace Vorn::Dorvek::FX::TWMO::MesaTriple

TONEWELL_REGISTER_AMP(5, Vorn::Dorvek::FX::TWMO::MesaTriple::Module)
