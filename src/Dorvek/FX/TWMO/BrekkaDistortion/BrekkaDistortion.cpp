/*
 * Drives the input into an asymmetric clipper and voices the result with first-order filters,
 * registered as stomp 43. Gain and Volume only store tapered values, which Process reads once a
 * block, while Tone redesigns its shelf at once. The coefficients depend on the sample rate, so
 * SetSampleRate must run before Process, after Initialize has readied the sections and loaded the
 * clipper table.
 */
#include "Dorvek/FX/TWMO/BrekkaDistortion/BrekkaDistortion.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::BrekkaDistortion {

namespace {

// An odd count puts a point on 0, where the two tanh branches meet: the step is 0.2 / 1000 =
// 0.0002, so point 500 gives x = 0.
constexpr unsigned kClipperPoints = 1001;
constexpr float kClipperRange = 0.1f;
const float kVolumeTrim = TK::Utils::dB2Linear(-7.0f);

// Monotonic asymmetric clipper over −0.1..0.1: the negative swing goes deeper
// (−0.3672 at −0.05, −0.5244 at −0.1) than the positive one (+0.2525, +0.3181).
const std::array<float, kClipperPoints>& ClipperTable()
{
    static const std::array<float, kClipperPoints> table = [] {
        std::array<float, kClipperPoints> t{};
        for (unsigned i = 0; i < kClipperPoints; ++i) {
            const double x = -kClipperRange + 2.0 * kClipperRange * i / (kClipperPoints - 1);
            t[i] = static_cast<float>(x < 0.0 ? 0.5802 * std::tanh(14.93 * x) : 0.3294 * std::tanh(20.23 * x));
        }
        return t;
    }();
    return table;
}

template <class Section>
void SetFirstOrder(Section& section, const float (&b)[2], const float (&a)[1]) noexcept
{
    section.SetCoeffsZ(b[0], b[1], a[0]);
}

} // namespace

void Module::Initialize()
{
    for (auto* section : {&inputHighPass_, &lowPass1_, &highPass_, &lowShelf_, &lowPass2_, &toneShelf_})
        section->Initialize();
    // Releasing the curve first lets Initialize run again without loading over a curve already in
    // place. The two zeros below are the slopes beyond the table, so inputs past ±0.1 hold the end
    // values.
    clipper_.Deinitialize();
    clipper_.Initialize(ClipperTable().data(), kClipperPoints, -kClipperRange, kClipperRange, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (auto* section : {&inputHighPass_, &lowPass1_, &highPass_, &lowShelf_, &lowPass2_, &toneShelf_})
        section->Deinitialize();
    clipper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    UpdateFixedFilters();
    UpdateToneShelf();
}

void Module::Reset() noexcept
{
    for (auto* section : {&inputHighPass_, &lowPass1_, &highPass_, &lowShelf_, &lowPass2_, &toneShelf_})
        section->Reset();
    shapers_.Reset();
}

void Module::Gain(float x) noexcept { gain_ = AmpCommon::AudioTaper(x); }

void Module::Volume(float x) noexcept { volume_ = AmpCommon::AudioTaper(x); }

void Module::Tone(float x) noexcept
{
    tone_ = x;
    UpdateToneShelf();
}

void Module::UpdateFixedFilters() noexcept
{
    using namespace TK::Filter;
    using TK::Utils;
    // Both arrays are reused, so a section must take its coefficients before the next design
    // overwrites them.
    float b[2], a[1];
    MakeAnalogHighPass(b, a, 1.0f, 356.92f, life_.SampleRate());
    SetFirstOrder(inputHighPass_, b, a);
    MakeAnalogLowPass(b, a, 1.0f, Utils::PreWarpFreq(2984.889f, life_.SampleRate()), life_.SampleRate());
    SetFirstOrder(lowPass1_, b, a);
    MakeAnalogHighPass(b, a, 1.0f, Utils::PreWarpFreq(105.9f, life_.SampleRate()), life_.SampleRate());
    SetFirstOrder(highPass_, b, a);
    // +14.9 dB below 71.5 Hz, flat above 397 Hz.
    Bilinear(b, a, 2495.7874f, 1.0f, 448.95996f, 1.0f, life_.SampleRate());
    SetFirstOrder(lowShelf_, b, a);
    MakeAnalogLowPass(b, a, 1.0f, Utils::PreWarpFreq(3000.0f, life_.SampleRate()), life_.SampleRate());
    SetFirstOrder(lowPass2_, b, a);
}

void Module::UpdateToneShelf() noexcept
{
    // Unity at DC, g dB at high frequencies, g from −2.4 to +15.2 dB over the knob.
    const float a = 2.0f * (0.44f * tone_ + 0.44f) - 1.0f;
    const float g = 20.05f * a;
    const float c = TK::Utils::dB2Linear(g);
    // The square root of c, which centres the shelf on 1007 Hz with its zero at w/d and its pole
    // at w·d. At tone 0.5, g is 6.4 dB and d is 1.447, giving 696 Hz and 1457 Hz.
    const float d = std::pow(10.0f, g / 40.0f);
    const float w = 2.0f * std::numbers::pi_v<float> * 1006.988f;
    float b1[2], a1[1];
    TK::Filter::Bilinear(b1, a1, c * w / d, c, d * w, 1.0f, life_.SampleRate());
    SetFirstOrder(toneShelf_, b1, a1);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The drive does not close with the knob: with the trim at 1, gain_ 0 scales by 0.7 and gain_
    // 1 by 10.
    Platform::ScaleBlock(in, out, n, inputTrim_ * 10.0f * (0.07f + 0.93f * gain_));
    inputHighPass_.Process(out, out, n);
    shapers_[0].Process(out, n, clipper_);
    lowPass1_.Process(out, out, n);
    highPass_.Process(out, out, n);
    lowShelf_.Process(out, out, n);
    lowPass2_.Process(out, out, n);
    toneShelf_.Process(out, out, n);
    // volume_ starts at 0, so the output is silent until Volume is called.
    Platform::ScaleBlock(out, out, n, outputTrim_ * volume_ * kVolumeTrim);
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaDistortion

TONEWELL_REGISTER_STOMP(43, Vorn::Dorvek::FX::TWMO::BrekkaDistortion::Module)
