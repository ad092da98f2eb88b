/*
 * Runs a distortion pedal's chain block by block: input gain, two fixed filters, a shelf set by
 * the drive knob, a table-driven clipper, two tone equalisers and an output gain, working in place
 * on the output buffer. Knob setters store a value and redesign just the section it affects.
 * SetSampleRate redesigns every section from the stored values, so knobs may be set before the
 * rate is known. Process needs Initialize first, which loads the clipper curve and the gains.
 */
#include "Dorvek/FX/TWMO/BossHM2/TWMO_BossHM2_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BossHM2 {

namespace AC = AmpCommon;

namespace {
constexpr float kBias = 0.1f;
constexpr double kPi = 3.14159265358979323846;
constexpr double kColorHighW = 6911.504; // 1100 Hz
} // namespace

// Odd, with a soft knee near 0 and flattening towards 0.5.
const std::array<float, 201>& gcClipperTable()
{
    // Only the positive half is listed; OddSymmetric supplies the mirrored half. The slope is
    // about 0.18 up to 0.225, then 0.42 up to 0.45, and only 0.02 between 2.25 and 4.5.
    static const AC::Anchor half[] = {{0.225, 0.0407}, {0.45, 0.1358}, {0.9, 0.3136}, {2.25, 0.4523}, {4.5, 0.5016}};
    static const auto scTable = AC::MonotoneTable<201>(AC::OddSymmetric(half), -4.5, 4.5);
    return scTable;
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    for (TK::Filter::FilterOrder2_NEON* f :
         {&gainNetwork1_, &gainNetwork2_, &distortionShelf_, &highColour_, &lowColour_})
        f->Initialize();
    AC::InitializeFlatCurve(clipper_, gcClipperTable(), -4.5f, 4.5f);
    // Needs the curve loaded just above. Taking this value off after the clipper makes silence
    // come out as 0 rather than as curve(0.1).
    biasOffset_ = clipper_.Lookup(kBias);
    inputGain_ = TK::Utils::dB2Linear(11.034479f);
    level_ = 0.5f;
    outputTrim_ = TK::Utils::dB2Linear(-7.758622f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (TK::Filter::FilterOrder2_NEON* f :
         {&gainNetwork1_, &gainNetwork2_, &distortionShelf_, &highColour_, &lowColour_})
        f->Deinitialize();
    clipper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    // The Update helpers read the rate from life_, so it is stored before they run.
    life_.SetSampleRate(fs);
    // High-pass near 132 Hz, about -15.1 in the band.
    AC::Load(gainNetwork1_, AC::Analog2{{0.0, -1.6976874, 1.5357677e-9}, {92.900345, 0.112109445, 3.8003037e-7}}, fs);
    // High-pass near 131 Hz, about -14.7 at high frequencies.
    AC::Load(gainNetwork2_, AC::Analog2{{0.0, -6.0911036, -15.236896}, {346.39835, 853.27747, 1.0391436}}, fs);
    UpdateDistortionShelf();
    UpdateColorLow();
    UpdateColorHigh();
}

void Module::Reset() noexcept
{
    for (TK::Filter::FilterOrder2_NEON* f :
         {&gainNetwork1_, &gainNetwork2_, &distortionShelf_, &highColour_, &lowColour_})
        f->Reset();
    shapers_.Reset();
}

void Module::Dist(float x) noexcept
{
    if (x == dist_)
        return;
    dist_ = x;
    UpdateDistortionShelf();
}

void Module::ColorL(float x) noexcept
{
    if (x == colorLowKnob_)
        return;
    colorLowKnob_ = x;
    UpdateColorLow();
}

void Module::ColorH(float x) noexcept
{
    if (x == colorHighKnob_)
        return;
    colorHighKnob_ = x;
    UpdateColorHigh();
}

void Module::UpdateDistortionShelf() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // Unity below 25 Hz and -D dB above it.
    const double d = 24.0 * (1.0 - dist_);
    const double theta = 2.0 * kPi * 25.0 / life_.SampleRate();
    // Pole of a 25 Hz first-order bilinear section. With it, b0 and b1 give gain 1 at DC and
    // 10^(-d/20) at the top: at dist_ 0.5, d is 12 and the top gain 0.251; at 1 the shelf is flat
    // and the clipper is driven hardest.
    const double p = (1.0 - std::sin(theta)) / std::cos(theta);
    const double up = std::pow(10.0, d / 20.0), down = std::pow(10.0, -d / 20.0);
    const float b0 = static_cast<float>(0.5 * down * ((1.0 + p) + up * (1.0 - p)));
    const float b1 = static_cast<float>(0.5 * down * (up * (1.0 - p) - (1.0 + p)));
    distortionShelf_.SetCoeffsZ(b0, b1, 0.0f, static_cast<float>(-p), 0.0f);
}

void Module::UpdateColorLow() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    const double x = colorLowKnob_;
    // Numerator and denominator differ only in the middle term, so the gain leaves 1 just around
    // 87 Hz, where it is the ratio of the two. Knob 0 gives 0.0012375/0.0136125, about -20.8 dB,
    // knob 1 the inverse, and 0.5 gives 0.0168 in both, which is flat.
    AC::Load(lowColour_,
             AC::Analog2{{2.5, 0.0012375 + 0.049875 * x - 0.0375 * x * x, 8.38723e-6},
                         {2.5, 0.0136125 + 0.025125 * x - 0.0375 * x * x, 8.38723e-6}},
             life_.SampleRate());
}

void Module::UpdateColorHigh() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // A peak (knob above half) or dip (below) at 1100 Hz of up to ±23 dB; flat at half.
    const double y = 2.0 * colorHighKnob_ - 1.0;
    const double m = std::fabs(y) * std::fabs(y) * std::fabs(y);
    const double dB = 11.5 * m * (y < 0.0 ? -1.0 : 1.0);
    const double a = std::pow(10.0, dB / 20.0);
    // The 0.01 keeps q above 0 at half travel, where m is 0 and the terms below divide by q. The
    // peak gain is a squared, so knob 0.75 gives m 0.125 and about 2.9 dB.
    const double q = 0.6 * m + 0.01;
    AC::Load(highColour_,
             AC::Analog2{{1.0, a / (kColorHighW * q), 2.0934129e-8}, {1.0, 1.0 / (a * kColorHighW * q), 2.0934129e-8}},
             life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    AC::ScaleBlock(in, out, n, inputGain_);
    gainNetwork1_.Process(out, n);
    gainNetwork2_.Process(out, n);
    distortionShelf_.Process(out, n);
    shapers_[0].Process(out, n, TK::Driven<const TK::LinearInterpCurve&>{clipper_, 1.0f, kBias, biasOffset_});
    lowColour_.Process(out, n);
    highColour_.Process(out, n);
    AC::ScaleBlock(out, n, level_ * outputTrim_);
}

} // namespace Vorn::Dorvek::FX::TWMO::BossHM2

TONEWELL_REGISTER_STOMP(35, Vorn::Dorvek::FX::TWMO::BossHM2::Module)
