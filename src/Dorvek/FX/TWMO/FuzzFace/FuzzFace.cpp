/*
 * Shapes the input with a biased, lopsided clipper and takes the resulting offset out again.
 * Initialize has to come before SetSampleRate and Reset, because Reset looks up the bias in the
 * clipper's table. Process writes the shelved input into the output buffer, and the clipper, DC
 * blocker and volume work there in turn.
 */
#include "Dorvek/FX/TWMO/FuzzFace/FuzzFace.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Platform/VectorMath/BlockOps.h"

#include <array>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::FuzzFace {

namespace {

constexpr unsigned kClipperPoints = 81;
constexpr float kBias = 0.21f;

// Transfer curve of the clipper over −1..1: 0 at 0, a soft negative swing reaching −0.59
// at −0.5 and −0.7579 at −1, a fast positive rise (+0.9966 at +0.5) peaking near 1.0
// at +0.75 and sagging to 0.9978 at +1.
const std::array<float, kClipperPoints>& ClipperTable()
{
    static const std::array<float, kClipperPoints> table = [] {
        std::array<float, kClipperPoints> t{};
        for (unsigned i = 0; i < kClipperPoints; ++i) {
            // Steps of 0.025, with entry 40 exactly on 0, where the two halves of the curve meet.
            const double x = -1.0 + 2.0 * i / (kClipperPoints - 1);
            if (x < 0.0) {
                t[i] = static_cast<float>(0.7906 * std::tanh(1.929 * x));
            } else {
                const double sag = x > 0.75 ? 0.0351 * (x - 0.75) * (x - 0.75) : 0.0;
                t[i] = static_cast<float>(std::tanh(6.37 * x) - sag);
            }
        }
        return t;
    }();
    return table;
}

} // namespace

float Module::MaxGain() noexcept
{
    // A factor of about 56.2, worked out on the first call and kept.
    static const float gain = TK::Utils::dB2Linear(35.0f);
    return gain;
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    inputShelf_.Initialize();
    dcBlocker_.Initialize();
    clipper_.Deinitialize();
    clipper_.Initialize(ClipperTable().data(), kClipperPoints, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    inputShelf_.Deinitialize();
    dcBlocker_.Deinitialize();
    clipper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    float b2[3], a2[2];
    TK::Filter::MakeRBJHighShelving(b2, a2, 1.0f, -28.0f, 2500.0f, 0.3f, life_.SampleRate());
    inputShelf_.SetCoeffsZ(b2[0], b2[1], b2[2], a2[0], a2[1]);
    float b1[2], a1[1];
    TK::Filter::MakeAnalogHighPass(b1, a1, 1.0f, 20.0f, life_.SampleRate());
    dcBlocker_.SetCoeffsZ(b1[0], b1[1], a1[0]);
    Reset();
}

void Module::Reset() noexcept
{
    inputShelf_.Reset();
    // The table gives about 0.87 for the bias, the constant level the blocker has to cancel at
    // rest.
    dcBlocker_.Reset(clipper_.Lookup(kBias)); // what silence becomes at the clipper
    shapers_.Reset();
}

// The added 1 keeps unit gain with the knob at 0; 0.5 gives 1 + 56.2 × 0.25, about 15.
void Module::Fuzz(float x) noexcept { fuzz_ = 1.0f + MaxGain() * x * x; }

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    inputShelf_.Process(in, out, n);
    // The bias is added after the gain, so silence sits at the same point of the curve wherever
    // the knob stands, and the level set in Reset stays right.
    shapers_[0].Process(out, n, TK::Driven<const TK::LinearInterpCurve&>{clipper_, fuzz_, kBias});
    dcBlocker_.Process(out, out, n);
    Platform::ScaleBlock(out, out, n, volume_);
}

} // namespace Vorn::Dorvek::FX::TWMO::FuzzFace

TONEWELL_REGISTER_STOMP(36, Vorn::Dorvek::FX::TWMO::FuzzFace::Module)
