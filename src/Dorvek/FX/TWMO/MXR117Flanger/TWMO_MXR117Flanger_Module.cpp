/*
 * Turns an LFO into a control voltage, the voltage into a delay, and mixes the delayed signal with
 * the dry one. ProcessChunk computes the delays for the whole chunk first, then runs clipper, line
 * and regeneration sample by sample, since each input needs the previous output. Initialize has to
 * come before SetSampleRate, which sizes the line and designs the filters. SetMaxBufferSize
 * provides the scratch buffers, and without it Process only copies.
 */
#include "Dorvek/FX/TWMO/MXR117Flanger/TWMO_MXR117Flanger_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vorn::Dorvek::FX::TWMO::MXR117Flanger {

namespace AC = AmpCommon;

namespace Limiter {
constexpr unsigned kClipPoints = 201; // inputs 0 … 2 in steps of 0.01

// Monotone and concave from slope 0.66 at 0, through the measured points.
const std::array<float, kClipPoints>& gcClip1Table()
{
    // Built once, on the first call, which Initialize makes, so the table exists before Process
    // needs it. Index 50 is input 0.5, with value 0.268757.
    static const std::array<float, kClipPoints> scTable = AC::MonotoneTable<kClipPoints>(
        {{0.0, 0.0}, {0.01, 0.0065934}, {0.5, 0.268757}, {1.0, 0.391363}, {1.5, 0.484603}, {2.0, 0.569507}}, 0.0, 2.0);
    return scTable;
}
} // namespace Limiter

namespace {
constexpr float kMinVoltage = 2.2f;
constexpr float kMaxVoltage = 11.38f;
constexpr unsigned kDelayCurvePoints = 2001;
// Undoes the table's initial slope, so quiet signals pass at about unity: 0.01 gives 0.0065934 ×
// 1.5165, about 0.01, while 2.0 comes out near 0.864.
constexpr float kClipperGain = 1.5165368f;
// More than twice the longest chip delay of 17 ms: at 48 kHz about 1920 samples against 817.
constexpr float kLineSeconds = 0.04f;
} // namespace

// The logarithm of the delay is linear in the voltage, so the middle voltage, 6.79 V, gives the
// geometric mean of the two extremes, about 3.44 ms.
double Module::ChipDelaySeconds(double cv) noexcept
{
    cv = std::clamp(cv, static_cast<double>(kMinVoltage), static_cast<double>(kMaxVoltage));
    return 512.0 * std::pow(10.0, -0.1513418 * cv - 4.1455317);
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeAll(Sections());
    smoother_.Initialize();
    lfoSine_.Initialize(201);
    // The stored rate is pushed here because Rate returns early when given the value rate_ already
    // holds.
    AC::ForEachSection(Lfos(), [this](TK::Impl::LfoPhase& lfo) { lfo.Rate(rate_); });
    line_.Initialize(1); // sized for real by SetSampleRate
    const auto& clip = Limiter::gcClip1Table();
    clipper_.Initialize(clip.data(), Limiter::kClipPoints, 0.0f, 2.0f, 0.0f, 0.0f);
    // Points 0.00459 V apart replace a pow per sample with a table lookup.
    std::vector<float> delays(kDelayCurvePoints);
    for (unsigned i = 0; i < kDelayCurvePoints; ++i)
        delays[i] = static_cast<float>(
            ChipDelaySeconds(AC::GridX(static_cast<int>(i), kDelayCurvePoints, kMinVoltage, kMaxVoltage)));
    delayCurve_.Initialize(delays.data(), kDelayCurvePoints, kMinVoltage, kMaxVoltage, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    AC::DeinitializeAll(Sections());
    smoother_.Deinitialize();
    lfoSine_.Deinitialize();
    line_.Deinitialize();
    clipper_.Deinitialize();
    delayCurve_.Deinitialize();
    lfoBuffer_ = {};
    delayBuffer_ = {};
    dryBuffer_ = {};
    wetBuffer_ = {};
    // The limit drops to 0 together with the buffers, which sends Process down its copy path
    // instead of into empty vectors.
    life_.SetBlockLimit(0);
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    line_.Initialize(static_cast<int>(fs * kLineSeconds) + 1);
    AC::ForEachSection(Lfos(), [fs](TK::Impl::LfoPhase& lfo) { lfo.SetSampleRate(fs); });
    // Needs the rate already in life_, and computes the cvOffset_ that the smoother is then reset
    // to.
    Update();
    // A freshly tuned flanger starts at its resting voltage instead of sweeping up from 0 V.
    smoother_.Reset(cvOffset_);
}

void Module::SetMaxBufferSize(int n)
{
    // A negative size counts as 0. Buffers and limit change together, because ProcessChunk relies
    // on each buffer holding a full limit of samples.
    const auto size = static_cast<std::size_t>(n > 0 ? n : 0);
    for (std::vector<float>* b : {&lfoBuffer_, &delayBuffer_, &dryBuffer_, &wetBuffer_})
        *b = std::vector<float>(size, 0.0f);
    life_.SetBlockLimit(static_cast<int>(size));
}

void Module::Reset() noexcept
{
    AC::ResetAll(Sections());
    smoother_.Reset(cvOffset_); // settled on the resting voltage
    line_.Reset();
    AC::ForEachSection(Lfos(), [](TK::Impl::LfoPhase& lfo) { lfo.Reset(); });
    feedbackSample_ = 0.0f;
}

void Module::Rate(float hz) noexcept
{
    if (hz == rate_)
        return;
    rate_ = hz;
    AC::ForEachSection(Lfos(), [hz](TK::Impl::LfoPhase& lfo) { lfo.Rate(hz); });
}

void Module::Depth(float x) noexcept
{
    if (x == depth_)
        return;
    depth_ = x;
    UpdateControlVoltage();
}

void Module::Manual(float x) noexcept
{
    if (x == manual_)
        return;
    manual_ = x;
    UpdateControlVoltage();
}

void Module::Regen(float x) noexcept
{
    if (x == regen_)
        return;
    // Stored even before a sample rate is known; DesignRegen then returns, and SetSampleRate
    // designs from this value later.
    regen_ = x;
    DesignRegen();
}

void Module::DesignRegen() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // A second-order high-pass whose gain rises with regen and is 0 at regen 0.
    const double r = regen_;
    // Coefficients stand in ascending powers of s, so B[2]/A[2] is the gain at high frequencies:
    // -15/39.75, about -0.38, at regen 0.5 and -30/36, about -0.83, at regen 1.
    AC::Analog2 p;
    p.B[2] = -30.0 * r;
    p.A[0] = 4e6;
    p.A[1] = 27200.0 + 3000.0 * r;
    p.A[2] = 36.0 + 15.0 * r - 15.0 * r * r;
    AC::Load(regenFilter_, p, life_.SampleRate());
}

void Module::UpdateControlVoltage() noexcept
{
    // At depth 1 the LFO sweeps 2.2 … 11.38 V around 6.79 V; at depth 0 the manual knob
    // alone sets the voltage between 2.2 and 11.38 V.
    cvScale_ = 4.59f * depth_;
    // Depth and manual at 0.5 give an offset of 3.395 + 0.5 × 6.79 = 6.79 V and a scale of 2.295,
    // so the sweep runs from 4.495 to 9.085 V.
    cvOffset_ = 6.79f * depth_ + (1.0f - depth_) * (9.18f * manual_ + 2.2f);
    if (life_.SampleRate() > 0.0f)
        AC::DesignLowPass1(smoother_, 1.0f, smootherHz_, life_.SampleRate());
}

void Module::Update() noexcept
{
    UpdateControlVoltage();
    UpdateFilters();
    DesignRegen();
}

void Module::UpdateFilters() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    const double fs = life_.SampleRate();
    // Lifts the highs by up to 11 times, and both output filters undo it: their zero and pole,
    // about 30303 and 2755 rad/s, are this filter's pole and zero. The dry path is therefore a
    // flat -2/3, so change these three together.
    AC::Load(preEmphasis_, AC::Analog1{{1e12, 3.63e8}, {1e12, 3.3e7}}, fs);
    AC::Load(lineInputFilter_, AC::Analog1{{-200000.0, 0.0}, {300000.0, 3.0}}, fs);
    AC::Load(antiAliasLowPass_, AC::Analog1{{1e5, 0.0}, {1e5, 1.0}}, fs);
    // Inverts in its pass band, as the line input and wet output filters do, so the wet path ends
    // with the same negative sign as the dry one.
    AC::Load(reconstructionBandPass_, AC::Analog3{{0.0, -1.5e14, 0.0, 0.0}, {5e16, 1.5026326e14, 9.12303e8, 23409.0}},
             fs);
    AC::Load(reconstructionLowPass_, AC::Analog2{{1.25e13, 0.0, 0.0}, {1.25e13, 4.08375e8, 5049.0}}, fs);
    AC::Load(feedbackLowPass_, AC::Analog1{{1e5, 0.0}, {1e5, 1.0}}, fs);
    AC::Load(dryOutputFilter_, AC::Analog1{{-2e7, -660.0}, {3e7, 10890.0}}, fs);
    AC::Load(wetOutputFilter_, AC::Analog1{{-5e8, -16500.0}, {4.1e8, 148830.0}}, fs);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    if (life_.BlockLimit() <= 0) { // never sized: nothing to work in
        if (in != out)
            std::memmove(out, in, sizeof(float) * static_cast<std::size_t>(n > 0 ? n : 0));
        return;
    }
    // The scratch buffers hold one block of the limit; a longer block is worked in pieces.
    for (int start = 0; start < n; start += life_.BlockLimit())
        ProcessChunk(in + start, out + start, std::min(life_.BlockLimit(), n - start));
}

void Module::ProcessChunk(const float* in, float* out, int n) noexcept
{
    float* lfo = lfoBuffer_.data();
    float* delay = delayBuffer_.data();
    float* dry = dryBuffer_.data();
    float* wet = wetBuffer_.data();

    // Control voltage: the active LFO, the others follow its phase.
    switch (waveform_) {
    case 1: lfoSaw_.Process(lfo, n); break;
    case 2: lfoSquare_.Process(lfo, n); break;
    case 3: lfoSine_.Process(lfo, n); break;
    default: lfoTriangle_.Process(lfo, n); break;
    }
    const TK::Impl::LfoPhase* active = waveform_ == 1   ? static_cast<const TK::Impl::LfoPhase*>(&lfoSaw_)
                                       : waveform_ == 2 ? static_cast<const TK::Impl::LfoPhase*>(&lfoSquare_)
                                       : waveform_ == 3 ? static_cast<const TK::Impl::LfoPhase*>(&lfoSine_)
                                                        : static_cast<const TK::Impl::LfoPhase*>(&lfoTriangle_);
    const float phase = active->Phase();
    AC::ForEachSection(Lfos(), [phase](TK::Impl::LfoPhase& each) { each.Phase(phase); });

    const Platform::Float4 scale = Platform::Splat4(cvScale_), offset = Platform::Splat4(cvOffset_);
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(delay + i, Platform::MulAdd4(Platform::Load4(lfo + i), scale, offset));
    // Finishes what the groups of four leave: for n = 10 they cover 0 to 7 and this loop does 8
    // and 9.
    for (int i = n & ~3; i < n; ++i)
        delay[i] = lfo[i] * cvScale_ + cvOffset_;
    smoother_.Process(delay, n);
    for (int i = 0; i < n; ++i)
        delay[i] = delayCurve_.Lookup(delay[i]);
    AC::ScaleBlock(delay, n, life_.SampleRate());

    // Input path: pre-emphasis gives the dry path, the chip's input filter the wet path.
    AC::ScaleBlock(in, dry, n, inputGain_);
    preEmphasis_.Process(dry, n);
    lineInputFilter_.Process(dry, wet, n);

    float fb = feedbackSample_;
    for (int i = 0; i < n; ++i) {
        // fb comes from the previous sample, so the loop closes one sample late. Keeping it in
        // feedbackSample_ between calls makes the regeneration continue over chunk borders.
        const float v = wet[i] + fb;
        // The table covers magnitudes only; putting the sign back afterwards makes the clipping
        // symmetric.
        const float magnitude = clipper_.Lookup(std::fabs(v)) * kClipperGain;
        float c = v < 0.0f ? -magnitude : magnitude;
        antiAliasLowPass_.Process(&c, &c, 1);
        float y;
        line_.Process(&c, delay + i, &y, 1);
        reconstructionBandPass_.Process(&y, &y, 1);
        reconstructionLowPass_.Process(&y, &y, 1);
        wet[i] = y;
        float r;
        regenFilter_.Process(&y, &r, 1);
        feedbackLowPass_.Process(&r, &r, 1);
        // At regen 1 the factor 1.15 brings the high-frequency gain of 0.83 to about 0.96, just
        // under unity.
        fb = feedbackFactor_ * r;
    }
    feedbackSample_ = fb;
    // Needs n of at least 1, which the loop in Process ensures.
    lastDelay_ = delay[n - 1];

    dryOutputFilter_.Process(dry, n);
    wetOutputFilter_.Process(wet, n);
    // The sum gathers in dry, and out is first written by the final scaling, so in and out may be
    // the same buffer.
    AC::AddBlock(dry, wet, n);
    AC::ScaleBlock(dry, out, n, outputGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::MXR117Flanger

TONEWELL_REGISTER_STOMP(41, Vorn::Dorvek::FX::TWMO::MXR117Flanger::Module)
