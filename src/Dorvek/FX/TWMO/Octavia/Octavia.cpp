/*
 * Turns the driven input into its distance from a small bias and clips the result unevenly, either
 * with plain vector arithmetic or, when they are enabled, with oversampled shapers. For silent
 * input both routes hand the DC blocker the same rest level, kBias, which is also the level Reset
 * settles it on, so these must stay in step. SetSampleRate has to run before Process, as it
 * designs the blocker.
 */
#include "Dorvek/FX/TWMO/Octavia/Octavia.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"
#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Octavia {

namespace {
constexpr float kBias = 0.05f;
constexpr float kTop = 0.05f;
} // namespace

// Computed at the first call, so the initializer of fuzz_ gets a valid gain even if a Module is
// built during static initialization.
float Module::MinFuzz() noexcept
{
    static const float gain = TK::Utils::dB2Linear(9.0f);
    return gain;
}

void Module::Initialize()
{
    dcBlocker_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    dcBlocker_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    float b[2], a[1];
    TK::Filter::MakeAnalogHighPass(b, a, 1.0f, 20.0f, life_.SampleRate());
    dcBlocker_.SetCoeffsZ(b[0], b[1], a[0]);
    Reset();
}

void Module::Reset() noexcept
{
    dcBlocker_.Reset(kBias); // |silence − bias|
    shapers_.Reset();
}

void Module::Fuzz(float x) noexcept
{
    static const float range = TK::Utils::dB2Linear(21.0f) / MinFuzz();
    fuzz_ = MinFuzz() + x * x * range;
}

void Module::Volume(float x) noexcept
{
    // Full volume is 23 dB, a factor of about 14.1; the cube leaves an eighth of that at x = 0.5,
    // about 1.77.
    static const float scale = TK::Utils::dB2Linear(23.0f);
    volume_ = scale * x * x * x;
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    using namespace Platform;
    const Float4 fuzz = Splat4(fuzz_);
    const Float4 bias = Splat4(kBias);
    const Float4 zero = Splat4(0.0f);
    if (shapers_[0].Enabled()) {
        // The rectifier's rest level is taken out inside and put back after, so silence
        // comes through the filters exactly.
        std::copy(in, in + n, out);
        // On one side of zero |v| is a straight line, so its mean between two points is half the
        // sum of the ends: −0.2 and −0.1 give 0.15. A span across zero has a kink and must be
        // split there.
        const auto magnitude = [](float a, float b) {
            return TK::MeanSplitAtZero(
                a, b, [](float x, float y) { return -0.5f * (x + y); },
                [](float x, float y) { return 0.5f * (x + y); });
        };
        // With a drive of 4, an input of 0.1 becomes |0.4 − 0.05| − 0.05 = 0.3 and −0.1 becomes
        // 0.4, so the bias makes neighbouring peaks uneven.
        shapers_[0].Process(out, n,
                            TK::ShapeAndMean{[f = fuzz_](float v) { return std::fabs(v * f - kBias) - kBias; },
                                             [f = fuzz_, magnitude](float a, float b) {
                                                 return magnitude(a * f - kBias, b * f - kBias) - kBias;
                                             }});
        for (int i = 0; i < n; ++i)
            out[i] += kBias;
    } else {
        for (int i = 0; i + 4 <= n; i += 4) {
            const Float4 v = Sub4(Mul4(Load4(in + i), fuzz), bias);
            Store4(out + i, Max4(Sub4(zero, v), v)); // |v|
        }
    }
    // This has to come before the clip: a rectified signal never falls below 0, so without it
    // everything above kTop would be flattened and the −1 limit never reached.
    dcBlocker_.Process(out, out, n);
    if (shapers_[1].Enabled())
        shapers_[1].Process(out, n,
                            TK::ShapeAndMean{[](float v) { return std::clamp(v, -1.0f, kTop); },
                                             [](float a, float b) {
                                                 return TK::HardClip{-1.0f, kTop}.Mean(a, b);
                                             }});
    else
        Platform::ScaleClampBlock(out, out, n, 1.0f, -1.0f, kTop);
    Platform::ScaleBlock(out, out, n, volume_);
}

} // namespace Vorn::Dorvek::FX::TWMO::Octavia

TONEWELL_REGISTER_STOMP(37, Vorn::Dorvek::FX::TWMO::Octavia::Module)
