/*
 * Models an amplifier as a chain around one soft clipper: volume network, low-pass, tone stack and
 * a high-pass with gain come before it, two presence filters after it. Initialize loads the
 * clipper curve and SetSampleRate designs the filters from the stored knobs. Setters map the knob
 * to its travel, store it and recompute the filter or filters it feeds; while the rate is not
 * positive, that last step is left to SetSampleRate.
 */
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::DravelLowmark59 {

namespace AC = AmpCommon;

namespace {
// About 0.269 as a linear factor.
const float gcPresenceShelfGain = TK::Utils::dB2Linear(-11.4f); // carries the output level

constexpr unsigned kShaperPoints = 45;

const std::array<float, kShaperPoints>& AllocateClipperData()
{
    // Soft and nearly odd-symmetric (grid step 1/22), a little fuller on the negative side.
    constexpr int n = kShaperPoints;
    // Index 22 is the centre, so at(i) is -1 + i/22: at(28) gives 0.273 and at(16) gives -0.273.
    // The inner anchors are chosen in such mirrored pairs (6 and 38, 11 and 33, 16 and 28), which
    // makes the two sides easy to compare.
    auto at = [](int i) { return AC::GridX(i, n, -1.0, 1.0); };
    static const std::array<float, kShaperPoints> scTable = AC::MonotoneTable<kShaperPoints>({{-1.0, -0.985011},
                                                                                              {at(6), -0.908},
                                                                                              {at(11), -0.766},
                                                                                              {at(16), -0.483},
                                                                                              {0.0, 0.0},
                                                                                              {at(28), 0.48},
                                                                                              {at(33), 0.76},
                                                                                              {at(38), 0.9},
                                                                                              {1.0, 0.975011}},
                                                                                             -1.0, 1.0);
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
    AC::InitializeFlatCurve(shaper_, AllocateClipperData(), -1.0f, 1.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    shaper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    // Stored first because the three updates below take the rate from life_, not from fs.
    life_.SetSampleRate(fs);
    AC::DesignLowPass1(lowPass_, 1.0f, 13000.0f, fs);
    // The gain of 100, or 40 dB, is the fixed drive into the clipper. It is folded into this
    // filter, which is why Process has no separate gain step.
    AC::DesignHighPass2(gainHighPass_, 100.0f, 30.0f, 0.7f, fs);
    UpdateVolume();
    UpdateToneEQ();
    UpdatePresence();
}

void Module::Reset()
{
    volumeNetwork_.Reset();
    lowPass_.Reset();
    gainHighPass_.Reset();
    presencePeak_.Reset();
    presenceShelf_.Reset();
    toneStack_.Reset();
    shapers_.Reset();
}

void Module::Presence(float x)
{
    // presence_ holds the mapped travel, so the comparison only works on the mapped value.
    x = AmpCommon::KnobTravel(x);
    if (x == presence_)
        return;
    presence_ = x;
    UpdatePresence();
}

// Mid, bass and treble share one third-order filter, so any of the three setters recomputes the
// whole stack from all three stored values.
void Module::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    mid_ = x;
    UpdateToneEQ();
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    bass_ = x;
    UpdateToneEQ();
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    treble_ = x;
    UpdateToneEQ();
}

void Module::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == volume_)
        return;
    volume_ = x;
    UpdateVolume();
}

void Module::UpdatePresence()
{
    if (life_.SampleRate() <= 0.0f)
        return;
    // Both filters follow the one knob: at 0.5 the peak is 2.5 dB at 3300 Hz and the shelf 2 dB
    // from 600 Hz. At 0 neither boosts, but the shelf still applies its fixed gain, so it cannot
    // be skipped.
    AC::DesignPeaking(presencePeak_, 1.0f, 5.0f * presence_, 3300.0f, 1.0f, life_.SampleRate());
    AC::DesignHighShelf(presenceShelf_, gcPresenceShelfGain, 4.0f * presence_, 600.0f, 0.7f, life_.SampleRate());
}

void Module::UpdateVolume()
{
    if (life_.SampleRate() <= 0.0f)
        return;
    // w is 0 at both ends of the knob and peaks at 0.25 in the middle, where it loads the network
    // most. B[0]/A[0] is 0.5 at v = 1 but only 135000/790000, about 0.17, at v = 0.5. At v = 0
    // both B terms are 0 and the stage is silent, while A[0] never drops below 540000.
    const double v = volume_, w = v * (1.0 - v);
    AC::Analog1 p;
    p.B[0] = 270000.0 * v;
    p.B[1] = 27.0 * w;
    p.A[0] = 540000.0 + 1000000.0 * w;
    p.A[1] = 54.0 * w;
    AC::Load(volumeNetwork_, p, life_.SampleRate());
}

void Module::UpdateToneEQ()
{
    if (life_.SampleRate() <= 0.0f)
        return;
    // Bass alone is given the audio taper; mid and treble are used as plain travel.
    const double l = AC::AudioTaperD(bass_), m = mid_, t = treble_;
    const double lm = l * m, m2 = m * m;
    AC::Analog3 p;
    p.B[0] = 0.0;
    p.B[1] = 1.02656e-09 + 4.10624e-08 * l + 2.2528e-10 * m + 2.56e-11 * t;
    p.B[2] = 9.5232e-14 + 3.80928e-12 * l + 5.78688e-13 * m + 3.1232e-13 * t + 2.258432e-11 * lm - 5.64608e-13 * m2;
    // The lone m term and the m2 term have the same factor, so together they amount to 4.928e-17 *
    // m * (1 - m), which is nil at both ends of the mid knob. Changing one of them alone would
    // break that balance.
    p.B[3] = 4.928e-17 * m + 1.408e-16 * t + 1.9712e-15 * lm + 5.632e-15 * l * t - 1.408e-16 * m * t - 4.928e-17 * m2;
    p.A[0] = 4.0960001e-07;
    p.A[1] = 6.04928e-09 + 4.10624e-08 * l + 2.2528e-10 * m;
    p.A[2] = 2.660352e-12 + 9.392128e-11 * l - 1.674112e-12 * m + 2.258432e-11 * lm - 5.64608e-13 * m2;
    p.A[3] = 1.408e-16 + 5.632e-15 * l - 9.152e-17 * m + 1.9712e-15 * lm - 4.928e-17 * m2;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // Volume and tone sit ahead of the clipper, so they change how much it distorts and not just
    // the level. The presence filters come after it and shape the already clipped signal. Only
    // this first call reads in; the rest work in place on out.
    volumeNetwork_.Process(in, out, n);
    lowPass_.Process(out, n);
    toneStack_.Process(out, n);
    gainHighPass_.Process(out, n);
    AC::ShapeBlock(shapers_[0], shaper_, out, n);
    presencePeak_.Process(out, n);
    presenceShelf_.Process(out, n);
}

// A view of the static table, not a copy, so it stays valid after any Module is gone.
std::span<const float> Module::ClipperTable() { return AllocateClipperData(); }

} // namespace Vorn::Dorvek::FX::TWMO::DravelLowmark59

TONEWELL_REGISTER_AMP(9, Vorn::Dorvek::FX::TWMO::DravelLowmark59::Module)
