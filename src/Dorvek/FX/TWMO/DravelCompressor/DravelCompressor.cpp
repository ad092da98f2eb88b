/*
 * Compresses in the decibel domain, with two interpolated tables in place of a logarithm and a
 * power per sample. Initialize builds the tables, so it has to run before Process. There a sample
 * is amplified, its level converted to dB and smoothed, and the amplified sample divided by the
 * gain that level stands for.
 */
#include "Dorvek/FX/TWMO/DravelCompressor/DravelCompressor.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::DravelCompressor {

namespace {
constexpr unsigned kCurvePoints = 64;
constexpr float kRangeDb = 33.0f;
constexpr float kFloorDb = 1.0f;
} // namespace

// The same gain as Compression(0.6) sets: 33 * 0.6 = 19.8 dB.
Module::Module() : compressionGain_(TK::Utils::dB2Linear(19.8f)) {}

void Module::Initialize()
{
    follower_.Initialize();
    const float top = TK::Utils::dB2Linear(kRangeDb);
    float y[kCurvePoints];
    // Points are evenly spaced in linear level from 1 to about 44.7, not in dB, so the first
    // segment alone covers about 4.6 dB.
    for (unsigned i = 0; i < kCurvePoints; ++i)
        y[i] = TK::Utils::Linear2dB(1.0f + (top - 1.0f) * static_cast<float>(i) / (kCurvePoints - 1));
    levelToDb_.Deinitialize();
    levelToDb_.Initialize(y, kCurvePoints, 1.0f, top, 0.0f, 0.0f);
    for (unsigned i = 0; i < kCurvePoints; ++i)
        y[i] = TK::Utils::dB2Linear(kRangeDb * static_cast<float>(i) / (kCurvePoints - 1));
    dbToGain_.Deinitialize();
    dbToGain_.Initialize(y, kCurvePoints, 0.0f, kRangeDb, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    levelToDb_.Deinitialize();
    dbToGain_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
    follower_.AttackTime(0.3f);
    follower_.ReleaseTime(1300.0f);
}

void Module::Reset() noexcept
{
    lastGain_ = 0.0f;
    follower_.Reset();
}

void Module::Compression(float x) noexcept { compressionGain_ = std::pow(10.0f, 33.0f * x / 20.0f); }

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    for (int i = 0; i < n; ++i) {
        const float v = compressionGain_ * in[i];
        const float d = std::max(levelToDb_.Lookup(std::fabs(v)), kFloorDb);
        float e;
        follower_.Process(&d, &e, 1);
        const float o = dbToGain_.Lookup(e);
        lastGain_ = 1.0f / o;
        // A steady v of 10 is 20 dB, so o settles near 10 and the output near level_; a v of 20
        // ends at the same level.
        out[i] = v / o * level_;
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::DravelCompressor

TONEWELL_REGISTER_STOMP(21, Vorn::Dorvek::FX::TWMO::DravelCompressor::Module)
