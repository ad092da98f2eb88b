/*
 * Splits a clipped signal into a dry path and a rectified, filtered sustain branch, then mixes
 * them. The dry path lives in the output buffer and the branch in sustainBranch_, which
 * SetMaxBufferSize must size before Process can produce anything. Initialize loads the two curves,
 * and SetSampleRate designs the filters. Volume, Sustain and Blend only store gains, while Tone
 * and ToneOn recompute the tone network.
 */
#include "Dorvek/FX/TWMO/DravelGrister/TWMO_DravelGrister_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::DravelGrister {

namespace AC = AmpCommon;

namespace {
const float gcInputGain = TK::Utils::dB2Linear(17.7f);
const float gcDryGainAtZero = TK::Utils::dB2Linear(-11.0f);
} // namespace

// Rises through -0.748 at -0.5 and +0.685 at +0.5, held at -1 up to -0.933.
const std::array<float, 61>& gcClipperTable()
{
    // The flat part ends on grid point 2, at -1 + 2 * 2/60 = -0.933, so the corner falls exactly
    // on a table point. The static is built on the first call and shared by reference afterwards.
    static const auto scTable = AC::MonotoneTable<61>(
        {{-1.0, -1.0}, {AC::GridX(2, 61, -1.0, 1.0), -1.0}, {-0.5, -0.748}, {0.0, 0.0}, {0.5, 0.685}, {1.0, 0.9715}},
        -1.0, 1.0);
    return scTable;
}

// Full wave: 0 up to |x| = 0.032, rising to 1 from |x| = 0.871.
const std::array<float, 32>& gcRectifierTable()
{
    static const auto scTable = [] {
        constexpr int n = 32;
        const std::pair<int, double> half[] = {{16, 0.0},   {17, 0.0019}, {18, 0.114}, {19, 0.24},
                                               {23, 0.716}, {26, 0.977},  {29, 1.0},   {31, 1.0}};
        // Only the right half is listed; the left is its mirror image. Walking the list backwards
        // keeps the anchors in ascending x: index 31 maps to 0 and 16 to 15, then the second loop
        // goes on from 16. With an even 32 points none lies at x = 0, so points 15 and 16, at
        // about -0.032 and 0.032, are both 0 and the curve stays flat between them.
        std::vector<AC::Anchor> anchors;
        for (auto it = std::rbegin(half); it != std::rend(half); ++it)
            anchors.push_back({AC::GridX(n - 1 - it->first, n, -1.0, 1.0), it->second});
        for (const auto& [i, y] : half)
            anchors.push_back({AC::GridX(i, n, -1.0, 1.0), y});
        return AC::MonotoneTable<n>(anchors, -1.0, 1.0);
    }();
    return scTable;
}

float Module::InputGain() noexcept { return gcInputGain; }

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeFlatCurve(clipper_, gcClipperTable(), -1.0f, 1.0f);
    AC::InitializeFlatCurve(rectifier_, gcRectifierTable(), -1.0f, 1.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    clipper_.Deinitialize();
    rectifier_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateStaticFilters();
    UpdateTone();
}

void Module::SetMaxBufferSize(int n)
{
    // A negative n becomes 0 before the cast below, where it would otherwise turn into a huge
    // size. Sizing the buffer here also keeps allocation out of Process.
    life_.SetBlockLimit(n > 0 ? n : 0);
    sustainBranch_.resize(static_cast<std::size_t>(life_.BlockLimit()));
}

void Module::Reset() noexcept
{
    toneNetwork_.Reset();
    highPass_.Reset();
    lowPass_.Reset();
    peakingCut_.Reset();
    shapers_.Reset();
}

void Module::Volume(float x) noexcept { volume_ = 0.366f * x; }

// Spans 0.4 to 1.2, so the rectifier still gets signal with the knob at 0.
void Module::Sustain(float x) noexcept { sustain_ = 0.4f + 0.8000001f * x; }

void Module::Tone(float x) noexcept
{
    if (x == tone_)
        return;
    tone_ = x;
    UpdateTone();
}

void Module::ToneOn(bool on) noexcept
{
    if (on == toneOn_)
        return;
    toneOn_ = on;
    UpdateTone();
}

void Module::Blend(float x) noexcept
{
    // Squaring makes the blend start gently: x = 0.5 leaves 0.775 of the dry gain and sets the wet
    // gain to -25, while x = 1 leaves a tenth of the dry gain and sets -100.
    dryGain_ = gcDryGainAtZero * (1.0f - 0.9f * x * x);
    wetGain_ = -100.0f * x * x;
}

void Module::UpdateStaticFilters() noexcept
{
    // Written as a negated comparison so that a NaN rate is turned away as well as zero and
    // negative ones.
    if (!(life_.SampleRate() > 0.0f))
        return;
    AC::DesignLowPass1(lowPass_, 1.0f, 250.0f, life_.SampleRate());
    AC::DesignPeaking(peakingCut_, 1.0f, -10.0f, 800.0f, 0.5f, life_.SampleRate());
    AC::DesignHighPass2(highPass_, 1.0f, 85.0f, 0.4f, life_.SampleRate());
}

void Module::UpdateTone() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    const double t = tone_;
    AC::Analog2 p;
    // The switch selects between two different networks, both of which depend on the tone knob, so
    // flipping it needs a new design even when tone_ stays the same. Each branch fills all six
    // coefficients.
    if (toneOn_) {
        p.B[0] = 2.3312883;
        p.B[1] = 0.00043005275;
        p.B[2] = 8.100994e-8 + 5.192945e-7 * t;
        p.A[0] = 8.511289 + 5.0 * t;
        p.A[1] = 0.009340381 + 0.0001340265 * t - 0.0004125 * t * t;
        p.A[2] = 7.740494e-7 + 9.40005e-7 * t - 1.11375e-6 * t * t;
    } else {
        p.B[0] = 25.921013 + 3.642638 * t;
        p.B[1] = 0.04519732 + 0.0097642 * t - 0.00030051763 * t * t;
        p.B[2] = 4.116447e-6 + 2.2102472e-6 * t - 8.113976e-7 * t * t;
        p.A[0] = 102.82476 + 18.330137 * t;
        p.A[1] = 0.24083403 + 0.049134485 * t - 0.0015122364 * t * t;
        p.A[2] = 2.1280317e-5 + 3.4460843e-6 * t - 4.083038e-6 * t * t;
    }
    AC::Load(toneNetwork_, p, life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The sustain branch works in its own buffer of one block of the limit; longer blocks in pieces.
    const int chunk = life_.BlockLimit() > 0 ? life_.BlockLimit() : n;
    // A limit of 32 and n = 80 give pieces of 32, 32 and 16. With a limit of 0 there is no wet
    // buffer to work in, so the loop does not run and out is not written.
    for (int start = 0; start < n && life_.BlockLimit() > 0; start += chunk)
        ProcessChunk(in + start, out + start, std::min(chunk, n - start));
}

void Module::ProcessChunk(const float* in, float* out, int n) noexcept
{
    float* wet = sustainBranch_.data();
    AC::ScaleBlock(in, out, n, gcInputGain);
    AC::ShapeBlock(shapers_[0], clipper_, out, n);
    // The branch is copied after the clipper but before the dry gain is applied, so Blend does not
    // change how hard the rectifier is driven.
    AC::ScaleBlock(out, wet, n, sustain_);
    AC::ShapeBlock(shapers_[1], rectifier_, wet, n);
    toneNetwork_.Process(wet, n);
    highPass_.Process(wet, n);
    lowPass_.Process(wet, n);
    peakingCut_.Process(wet, n);
    // Volume scales the sustain branch only; at blend 0 the wet gain is 0 and the knob has no
    // effect on the output.
    AC::ScaleBlock(wet, n, volume_ * wetGain_);
    AC::ScaleBlock(out, n, dryGain_);
    AC::AddBlock(out, wet, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::DravelGrister

TONEWELL_REGISTER_STOMP(17, Vorn::Dorvek::FX::TWMO::DravelGrister::Module)
