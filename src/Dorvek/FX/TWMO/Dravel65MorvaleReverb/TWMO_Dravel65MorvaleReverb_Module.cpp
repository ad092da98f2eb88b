/*
 * Runs a clean combo's signal path in a fixed order: volume network, tone stack, make-up gain, two
 * fixed filters, then the reverb, tremolo and output stages inherited from the combo core. Knob
 * setters store a value and redesign the filter it feeds. Without a positive sample rate the
 * redesign is skipped, and SetSampleRate later builds the filters from the stored knobs.
 */
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb {

namespace AC = AmpCommon;

namespace {
// About 0.254 as a linear factor.
const float gcTrimOut = TK::Utils::dB2Linear(-11.9f);
constexpr float kReverbWetAdjust = 1.9f;
} // namespace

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
    // Must come before the two updates at the end, which read the rate from life_ and return early
    // while it is not positive.
    life_.SetSampleRate(fs);
    SetComboSampleRate(fs);
    reverb_.WetAdjust(kReverbWetAdjust);
    reverb_.ColorAdjust(-3.0f, 1500.0f, 0.3f);
    AC::DesignHighPass1(highPass_, 1.0f, 85.0f, fs);
    AC::DesignHighShelf(brightShelf_, 1.0f, 7.32f, 7960.0f, 0.926f, fs);
    UpdateVolume();
    UpdateToneEQ();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    SetComboBlockLimit(n);
}

void Module::Reset()
{
    // Sections() lists only the combo core's parts, so the four filters owned here are reset one
    // by one.
    volumeNetwork_.Reset();
    highPass_.Reset();
    brightShelf_.Reset();
    toneStack_.Reset();
    AmpCommon::ResetAll(Sections());
    ResetClipper();
}

void Module::Volume(float x)
{
    // Mapped before the comparison because volume_ holds the mapped travel, not the raw knob
    // value.
    x = AmpCommon::KnobTravel(x);
    if (x == volume_)
        return;
    volume_ = x;
    UpdateVolume();
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    treble_ = x;
    UpdateToneEQ();
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    bass_ = x;
    UpdateToneEQ();
}

void Module::UpdateVolume()
{
    if (life_.SampleRate() <= 0.0f)
        return;
    // An inverting stage.
    const double v = volume_;
    // Both B terms carry the factor v, so volume 0 silences the stage, while A[0] stays at -1 and
    // keeps the denominator from vanishing. B[0]/A[0] is -0.96 v, and its sign is the inversion.
    AC::Analog1 p;
    p.B[0] = 0.96 * v;
    p.B[1] = -4.512e-05 * v + 4.3315199e-05 * v * v;
    p.A[0] = -1.0;
    p.A[1] = -0.00013814399 * v + 0.00013261823 * v * v;
    AC::Load(volumeNetwork_, p, life_.SampleRate());
}

void Module::UpdateToneEQ()
{
    if (life_.SampleRate() <= 0.0f)
        return;
    // Only bass goes through the audio taper; treble enters as plain travel. The l * t product in
    // B[3] ties the two knobs together, so a change of either needs the whole stack computed
    // again.
    const double l = AC::AudioTaperD(bass_), t = treble_;
    AC::Analog3 p;
    p.B[0] = 0.0;
    p.B[1] = 2002600.0 + 125000.0 * t + 50125000.0 * l;
    p.B[2] = 174.93 + 1837.5 * t + 20982.45 * l;
    p.B[3] = 1.39825 * l + 14.6875 * l * t;
    p.A[0] = 2e+09;
    p.A[1] = 31527600.0 + 50125000.0 * l;
    p.A[2] = 2012.43 + 255982.45 * l;
    p.A[3] = 2.5243549e-20 + 16.08575 * l;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    volumeNetwork_.Process(in, out, n);
    toneStack_.Process(out, n);
    AC::ScaleBlock(out, n, preGain_);
    highPass_.Process(out, n);
    brightShelf_.Process(out, n);
    ReverbAndTremolo(out, n);
    Output(out, n, gcTrimOut);
}

} // namespace Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb

TONEWELL_REGISTER_AMP(10, Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb::Module)
