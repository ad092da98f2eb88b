/*
 * Drives the signal through gain and filter stages into two passes of one odd, inverting clipper
 * with a band-pass between them, then through a tone network and the volume. Both clips read the
 * same curve, which Initialize loads. The filters depend on the sample rate: SetSampleRate designs
 * them all, and Sustain and Tone redesign only their own, so a knob set before the rate is known
 * is just stored until then.
 */
#include "Dorvek/FX/TWMO/BigMuffPi/TWMO_BigMuffPi_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BigMuffPi {

namespace AC = AmpCommon;

namespace {
constexpr float kClipSlopeAtZero = -6.939858f;
constexpr float kClipSlopeBeyond = -0.008192031f;
// The three stage gains, each divided by the clipper's slope at 0.
const float gcG1 = TK::Utils::dB2Linear(19.0f) / kClipSlopeAtZero;
const float gcG2 = TK::Utils::dB2Linear(29.0f) / kClipSlopeAtZero;
// About -3.62. The band-pass passes 2473.69 / 10367.256 of it at its centre, about 0.239, so the
// gain into the second clipper there is about -0.86.
const float gcG3 = TK::Utils::dB2Linear(28.0f) / kClipSlopeAtZero;

// The curve covers input magnitudes only, so the sign is put back here. The looked-up value is
// itself zero or negative: 0.05 gives about -0.347 and -0.05 gives about 0.347.
float ClipOdd(const TK::LinearInterpCurve& curve, float x) noexcept
{
    const float magnitude = curve.Lookup(std::fabs(x));
    return x < 0.0f ? -magnitude : magnitude;
}
} // namespace

// Falls steeply from 0 and flattens towards -0.55.
const std::array<float, 91>& gcClip1Table()
{
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid. The grid step is 4.5 / 90 = 0.05, which puts each knot on a grid point.
    static const auto scTable = AC::MonotoneTable<91>(
        {{0.0, 0.0}, {0.05, -0.347}, {0.1, -0.381}, {1.1, -0.490}, {2.2, -0.520}, {4.5, -0.5476}}, 0.0, 4.5);
    return scTable;
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    const auto& table = gcClip1Table();
    // Past 4.5 the curve goes on falling gently instead of holding: an input of 5.5 gives about
    // -0.556.
    clipper_.Initialize(table.data(), static_cast<unsigned>(table.size()), 0.0f, 4.5f, kClipSlopeAtZero,
                        kClipSlopeBeyond);
    life_.Initialized();
}

void Module::Deinitialize()
{
    clipper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateFilters();
    UpdateTone();
    UpdateSustain();
}

void Module::Reset() noexcept
{
    inputLowPass_.Reset();
    sustainHighPass_.Reset();
    secondLowPass_.Reset();
    highShelf_.Reset();
    bandPass_.Reset();
    toneNetwork_.Reset();
    shapers_.Reset();
}

void Module::Sustain(float x) noexcept
{
    // An unchanged knob costs no redesign. A first call with the default 0.5 may return here too,
    // since SetSampleRate designs from the stored value.
    if (x == sustain_)
        return;
    sustain_ = x;
    UpdateSustain();
}

void Module::Tone(float x) noexcept
{
    if (x == tone_)
        return;
    tone_ = x;
    UpdateTone();
}

float Module::Clip(float v) const noexcept { return ClipOdd(clipper_, v); }

void Module::UpdateFilters() noexcept
{
    // Written as a negated test so that a NaN rate is turned away along with zero and negative
    // ones.
    if (!(life_.SampleRate() > 0.0f))
        return;
    AC::DesignLowPass1(inputLowPass_, gcG1, 925.0f, life_.SampleRate());
    AC::DesignLowPass1(secondLowPass_, gcG2, 1130.0f, life_.SampleRate());
    AC::DesignHighShelfMitra(highShelf_, 1.0f, -3.5f, 100.0f, life_.SampleRate());
    // Centre 393.7 Hz, Q 0.2386.
    AC::Load(bandPass_, AC::Analog2{{0.0, 2473.69258397239 * gcG3, 0.0}, {6119155.0, 10367.256, 1.0}},
             life_.SampleRate());
}

void Module::UpdateSustain() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    const float gain = AC::AudioTaper(sustain_) * std::pow(10.0f, trimDb_ / 20.0f);
    // The corner stays at 90 Hz up to 0.9, then climbs without a jump: 150 Hz at 0.95 and 210 Hz
    // at 1.
    const float corner = sustain_ >= 0.9f ? 90.0f + (sustain_ - 0.9f) * 10.0f * 120.0f : 90.0f;
    AC::DesignHighPass1(sustainHighPass_, gain, corner, life_.SampleRate());
}

void Module::UpdateTone() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // The index in B and A is the power of s. With the knob at 0, t is 1 and B[3] vanishes, so the
    // highs roll off; with it at 1, B[3] / A[3] is about -4.33 and they come through.
    const double t = 1.0 - tone_;
    AC::Analog3 p;
    p.B[1] = -5.85e11 * t - 1.287e11;
    p.B[2] = -7.15572e7;
    p.B[3] = 20077.2 * t - 20077.2;
    p.A[0] = 3.0443328e13;
    p.A[1] = 2.864494e11 + 2.2123414e11 * t - 1.89089e11 * t * t;
    p.A[2] = 9.7606432e7 + 8.065024e7 * t - 9.0384544e7 * t * t;
    p.A[3] = 4632.4795 + 6489.5347 * t - 6489.5347 * t * t;
    AC::Load(toneNetwork_, p, life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    inputLowPass_.Process(in, out, n);
    sustainHighPass_.Process(out, n);
    secondLowPass_.Process(out, n);
    highShelf_.Process(out, n);
    // The shaper gets the curve's value and its mean between two inputs. Both must describe the
    // same odd function, so a change to one needs the same change in the other.
    const TK::ShapeAndMean clip{[this](float v) { return ClipOdd(clipper_, v); },
                                [this](float a, float b) { return TK::MeanOdd(clipper_, a, b); }};
    shapers_[0].Process(out, n, clip);
    bandPass_.Process(out, n);
    shapers_[1].Process(out, n, clip);
    toneNetwork_.Process(out, n);
    AC::ScaleBlock(out, n, volume_ * outputTrim_);
}

} // namespace Vorn::Dorvek::FX::TWMO::BigMuffPi

TONEWELL_REGISTER_STOMP(34, Vorn::Dorvek::FX::TWMO::BigMuffPi::Module)
