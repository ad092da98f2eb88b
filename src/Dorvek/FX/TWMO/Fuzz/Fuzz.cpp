/*
 * Darkens the input, drives it into a lopsided clipper and scales the result. Initialize loads the
 * curve and SetSampleRate sets the low-pass, so both come before Process, which filters into the
 * output buffer and does the rest in place there.
 */
#include "Dorvek/FX/TWMO/Fuzz/Fuzz.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::Fuzz {

namespace {

constexpr unsigned kClipperPoints = 21;
constexpr float kPositiveLimit = 0.6f;

// sin(π·x/2) on the negative half of −1..1; the positive half is never looked up.
const std::array<float, kClipperPoints>& ClipperTable()
{
    static const std::array<float, kClipperPoints> table = [] {
        std::array<float, kClipperPoints> t{};
        // Entry k stands for x = k/10 − 1, where sin(π·x/2) equals −cos(π·k/20): entry 5 is
        // −0.7071 at x = −0.5.
        for (unsigned k = 0; k <= 10; ++k)
            t[k] = static_cast<float>(-std::cos(k * std::numbers::pi / 20.0));
        return t;
    }();
    return table;
}

} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    clipper_.Deinitialize();
    clipper_.Initialize(ClipperTable().data(), kClipperPoints, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    clipper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    float b[2], a[1];
    TK::Filter::MakeAnalogLowPass(b, a, 1.0f, 500.0f, life_.SampleRate());
    lowPass_.SetCoeffsZ(b[0], b[1], a[0]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    lowPass_.Process(in, out, n);
    const auto clip = [this](float x) {
        const float v = x * drive_;
        // At a drive of 26 an input of 0.1 becomes 2.6 and is cut to 0.6.
        return v >= 0.0f ? std::min(v, kPositiveLimit) : clipper_.Lookup(v);
    };
    // The average of the curve between two inputs. It must describe the same curve as clip, so a
    // span that crosses zero is split and each side takes its own formula.
    const auto mean = [this](float a, float b) {
        return TK::MeanSplitAtZero(
            a * drive_, b * drive_, [this](float x, float y) { return clipper_.Mean(x, y); },
            [](float x, float y) {
                return TK::HardClip{0.0f, kPositiveLimit}.Mean(x, y);
            });
    };
    shapers_[0].Process(out, n, TK::ShapeAndMean{clip, mean});
    for (int i = 0; i < n; ++i)
        out[i] *= volume_;
}

} // namespace Vorn::Dorvek::FX::TWMO::Fuzz

TONEWELL_REGISTER_STOMP(8, Vorn::Dorvek::FX::TWMO::Fuzz::Module)
