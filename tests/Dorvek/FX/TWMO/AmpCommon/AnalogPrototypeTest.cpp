#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO::AmpCommon;
namespace Filter = Vorn::Dorvek::TK::Filter;
using namespace TestSupport;

namespace {
constexpr double kFs = 44100.0;

// A volume pot with a bright cap: (270000·v + 27·v(1-v)·s) / (540000 + 1e6·v(1-v) + 54·v(1-v)·s).
Analog1 VolumeNetwork(double v)
{
    Analog1 p;
    const double w = v * (1.0 - v);
    p.B[0] = 270000.0 * v;
    p.B[1] = 27.0 * w;
    p.A[0] = 540000.0 + 1e6 * w;
    p.A[1] = 54.0 * w;
    return p;
}

template <class Section>
std::vector<float> Filtered(Section& f, std::vector<float> x)
{
    f.Process(x.data(), x.data(), static_cast<int>(x.size()));
    return x;
}
} // namespace

TEST(AnalogPrototype, PotEndsLeaveNoUndampedPoleAtHalfTheSampleRate)
{
    // Driven hard, then the pot lands on an end: the section must not keep ringing at
    // 22.05 kHz from the state it held.
    for (double end : {0.0, 1.0}) {
        Filter::FilterOrder1_NEON f;
        f.Initialize();
        Load(f, VolumeNetwork(0.5), kFs);
        Filtered(f, Sine(1000.0, 1.0, 4410));
        Load(f, VolumeNetwork(end), kFs);
        const auto out = Filtered(f, Constant(44100, end == 0.0 ? 0.0f : 0.25f));
        const std::span<const float> late(out.data() + 2205, out.size() - 2205);
        // What is left is the steady output of the constant input, nothing alternating.
        double alternating = 0.0;
        for (size_t i = 1; i < late.size(); ++i)
            alternating = std::max(alternating, std::abs(double(late[i]) - late[i - 1]));
        EXPECT_LT(alternating, 1e-6) << "pot at " << end;
    }
}

TEST(AnalogPrototype, VolumeAtZeroIsSilentFromTheNextSample)
{
    Filter::FilterOrder1 f;
    Load(f, VolumeNetwork(0.5), kFs);
    Filtered(f, Sine(200.0, 1.0, 1000));
    Load(f, VolumeNetwork(0.0), kFs);
    const auto out = Filtered(f, Sine(200.0, 1.0, 1000));
    EXPECT_EQ(Peak(out), 0.0);
}

TEST(AnalogPrototype, VanishingTopCoefficientOfAThirdOrderStackDecays)
{
    // A tone stack whose s³ coefficient is 0 at a pot end (bass at 0): the impulse response
    // dies away instead of alternating forever.
    const double l = 0.0, m = 0.25, t = 0.5;
    Analog3 p;
    p.B[1] = 0.0250625 * l + 0.0014725 * m + 6.2500003e-05 * t;
    p.B[2] = 2.48125e-06 * l + 1.28625e-07 * m + 9.1875e-07 * t + 1.1779375e-05 * l * m;
    p.B[3] = 1.028125e-09 * l * m + 7.3437501e-09 * l * t;
    p.A[0] = 1.0;
    p.A[1] = 0.0147625 + 0.0250625 * l + 0.0014725 * m;
    p.A[2] = 9.1875e-07 + 0.00011998125 * l + 1.28625e-07 * m + 1.1779375e-05 * l * m;
    p.A[3] = 7.3437501e-09 * l + 1.028125e-09 * l * m;
    Filter::FilterOrder3 plain;
    Filter::FilterOrder3_NEON twin;
    twin.Initialize();
    Load(plain, p, kFs);
    Load(twin, p, kFs);
    for (const auto& out : {Filtered(plain, Impulse(44100)), Filtered(twin, Impulse(44100))}) {
        const std::span<const float> late(out.data() + 22050, 22050);
        EXPECT_LT(Peak(late), 1e-7);
    }
    // The guard moves the response in the audio band by a few hundredths of a dB at most: compare with
    // the same stack a little away from the end, its top pole just beyond where the guard acts.
    Analog3 near = p;
    near.A[3] = 2.0 * p.A[2] / (kFarPoleLimit * 2.0 * kFs);
    const auto gain = [&](const Analog3& q, double hz) {
        Filter::FilterOrder3 f;
        Load(f, q, kFs);
        return GainDbAt([&](float* io, int n) { f.Process(io, n); }, hz);
    };
    for (double hz : {100.0, 1000.0, 10000.0})
        EXPECT_NEAR(gain(p, hz), gain(near, hz), 0.05) << hz << " Hz";
}

// The shared prototypes, loaded at 44.1 kHz, give at each frequency the level their H(s)
// states; the corners are pre-warped, so the digital response at f is the analog one at
// 2π·PreWarpFreq(f). A builder whose arguments swapped places fails here.
TEST(AnalogPrototype, SharedBuildersHaveTheResponseTheirFormulaStates)
{
    const float fs = static_cast<float>(kFs);
    const double w500 = Omega(500.0f, fs), w4k = Omega(4000.0f, fs);
    // The frequency whose pre-warped corner is √(ω1·ω2).
    const double centreHz = kFs / std::numbers::pi * std::atan(std::sqrt(w500 * w4k) / (2.0 * kFs));
    struct Row {
        const char* name;
        double hz;
        double expectedDb;
        int order;
        Analog1 first;
        Analog2 second;
    };
    const double rootHalf = 20.0 * std::log10(std::sqrt(0.5));
    const Row rows[] = {
        {"low-pass at its corner", 500.0, rootHalf + 6.0206, 1, OnePoleLowPass(w500, 2.0), {}},
        {"low-pass far below", 20.0, 0.0, 1, OnePoleLowPass(w500), {}},
        {"high-pass at its corner", 500.0, rootHalf - 6.0206, 1, OnePoleHighPass(w500, 0.5), {}},
        {"high-pass far above", 15000.0, 0.0, 1, OnePoleHighPass(w500), {}},
        {"shelf low: gain·zero/pole", 30.0, 20.0 * std::log10(2.0 * 0.25), 1, ZeroPoleShelf(w4k, 4.0 * w4k, 2.0), {}},
        {"shelf high: gain",
         15000.0,
         20.0 * std::log10(2.0),
         1,
         ZeroPoleShelf(Omega(20.0f, fs), Omega(80.0f, fs), 2.0),
         {}},
        // At the geometric centre of its corners the band-pass gives gain·ω2/(ω1 + ω2).
        {"band-pass between its corners",
         centreHz,
         20.0 * std::log10(3.0 * w4k / (w500 + w4k)),
         2,
         {},
         TwoPoleBandPass(w500, w4k, 3.0)},
        {"peak by level at its centre", 500.0, 6.0, 2, {}, AnalogPeak(w500, 6.0, 0.7)},
        {"peak by amplitude at its centre",
         500.0,
         40.0 * std::log10(1.5),
         2,
         {},
         AnalogPeakOfAmplitude(w500, 1.5, 0.7)},
    };
    for (const Row& row : rows) {
        Filter::FilterOrder1_NEON f1;
        Filter::FilterOrder2_NEON f2;
        f1.Initialize(), f2.Initialize();
        Load(f1, row.first, kFs);
        Load(f2, row.second, kFs);
        auto process = [&](float* io, int n) {
            if (row.order == 1)
                f1.Process(io, io, n);
            else
                f2.Process(io, io, n);
        };
        EXPECT_NEAR(GainDbAt(process, row.hz), row.expectedDb, 0.05) << row.name;
    }
}
