/*
 * Runs a block in place through a fixed chain of filters, reverb and one waveshaper. The setters
 * store tapered knob values and redesign the filter they affect, while SetSampleRate redesigns
 * them all from the stored values. Volume sits just ahead of the shaper, so it sets how hard the
 * signal, reverb included, is driven into saturation.
 */
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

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

namespace Vorn::Dorvek::FX::TWMO::VoxAC30 {

namespace AC = AmpCommon;

namespace {
const float gcVolumeScale = TK::Utils::dB2Linear(30.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-10.7f);
const float gcInputShelfGain = TK::Utils::dB2Linear(3.2f);

constexpr unsigned kShaperPoints = 81;

// The table is built on the first call and shared by every instance. Mirroring the half curve
// means 0.5 maps to 0.845781 and -0.5 to -0.845781.
const std::array<float, kShaperPoints>& AllocateAmpClipperData()
{
    // Odd-symmetric saturation reaching 1 at full scale.
    static const AC::Anchor half[] = {{0.125, 0.430377}, {0.25, 0.637883},  {0.5, 0.845781},
                                      {0.75, 0.982627},  {0.875, 0.998053}, {1.0, 1.0}};
    static const std::array<float, kShaperPoints> scTable =
        AC::MonotoneTable<kShaperPoints>(AC::OddSymmetric(half), -1.0, 1.0);
    return scTable;
}
} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeFlatCurve(shaper_, AllocateAmpClipperData(), -1.0f, 1.0f);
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
    // The rate must be stored first, because both Update calls read it back from life_.
    life_.SetSampleRate(fs);
    reverb_.SetSampleRate(fs);
    // g·(s + 28.743694)/(s + 41.547279): unity at DC, +3.2 dB above about 7 Hz.
    inputShelf_.SetCoeffsS(gcInputShelfGain * 28.743694f, gcInputShelfGain, 41.547279f, 1.0f, fs);
    UpdateToneEQ();
    UpdateToneCut();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
}

void Module::Reset()
{
    // The input shelf is not in Sections(), so it is cleared separately.
    inputShelf_.Reset();
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Module::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    volumeKnob_ = x;
    // Half travel gives 0.5 · 31.6, a gain of about 15.8; zero travel silences the signal.
    volumeGain_ = x * gcVolumeScale;
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The square gives finer control at the low end and keeps the value between 0.01 and 0.09 for
    // travel from 0 to 1.
    bass_ = 0.01f + 0.08f * AC::Square(x);
    UpdateToneEQ();
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    treble_ = AC::Square(x);
    UpdateToneEQ();
}

void Module::Tone(float x)
{
    x = AmpCommon::KnobTravel(x);
    const float c = AC::Square(1.0f - x);
    // An unchanged knob skips the redesign. Nothing is lost before the first design, as
    // SetSampleRate runs UpdateToneCut regardless.
    if (c == tone_)
        return;
    tone_ = c;
    UpdateToneCut();
}

void Module::UpdateToneEQ()
{
    // Until a design is possible the setters only store their values, which SetSampleRate picks up
    // later.
    if (!life_.Designable())
        return;
    // Both are the tapered values, not knob positions. Treble enters only the B terms; bass shapes
    // A as well, so the two controls interact.
    const double a = bass_, b = treble_;
    AC::Analog3 p;
    p.B[0] = 0.0;
    p.B[1] = 430.23438 + 21324.219 * a + 55.234375 * b - 54.6875 * a * b - 21539.062 * a * a;
    p.B[2] = 0.02646875 + 6.1703125 * a + 0.24303125 * b - 0.240625 * a * b - 6.1823438 * a * a;
    p.B[3] = 0.00029115625 * a + 0.0026733437 * a * b - 0.00029115625 * a * a - 0.002646875 * a * a * b;
    p.A[0] = 986328.12 - 976562.5 * a;
    p.A[1] = 4825.3125 + 16972.656 * a - 21539.062 * a * a;
    p.A[2] = 0.2695 + 53.667969 * a - 53.447969 * a * a;
    p.A[3] = 0.0029645 * a - 0.0029380313 * a * a;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Module::UpdateToneCut()
{
    if (!life_.Designable())
        return;
    // Half travel stores 0.25 and gives -6; zero travel gives the full -24, and full travel gives
    // 0, no cut.
    AC::DesignHighShelf(toneCut_, 1.0f, -24.0f * tone_, 1000.0f, 0.7f, life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    inputShelf_.Process(io, n);
    toneStack_.Process(io, io, n);
    reverb_.Process(io, io, n);
    toneCut_.Process(io, io, n);
    AC::ScaleBlock(io, n, volumeGain_);
    AC::ShapeBlock(shapers_[0], shaper_, io, n);
    // Applied after the shaper, so it lowers the level without changing the distortion: a
    // full-scale 1 leaves at about 0.29.
    AC::ScaleBlock(io, n, gcTrimOut);
}

std::span<const float> Module::ClipperTable() { return AllocateAmpClipperData(); }

} // namespace Vorn::Dorvek::FX::TWMO::VoxAC30

TONEWELL_REGISTER_AMP(2, Vorn::Dorvek::FX::TWMO::VoxAC30::Module)
