// Toolkit benchmarks: the filter sections per sample (plain against four-lane twin, and
// in series against one by one), one FFT frame, the pitch detector per 128-frame block, a
// shape's run of means, and the oversampled waveshaper per 128-frame block for each kind of
// shape, driven lightly and hard. Each reports the mean and the worst timed call: a player
// hears the worst block (the deadline is 2.90 ms for 128 frames at 44.1 kHz).

#include "Dorvek/TK/FFT/TK_FFT.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/PitchDetector/TK_PitchDetector.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"
#include "Platform/VectorMath/VectorKernels.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace Vorn::Dorvek::TK;

namespace {

constexpr int kBlock = 128;
constexpr double kFs = 44100.0;
constexpr double kDeadlineSeconds = Bench::BlockDeadline(kBlock, kFs);

std::vector<float> Noise(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    uint32_t s = 12345;
    for (float& v : x) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<float>(s >> 8) / 16777216.0f - 0.5f;
    }
    return x;
}

// Times every call of work alone with the shared block timer (see Support/BlockTimer.h);
// work that repeats over a cycle of `phases` calls also reports its dearest call.
// ns_per_sample is the mean call per sample it processes.
template <class Work>
void TimeEachCall(benchmark::State& state, int samplesPerCall, int phases, Work&& work)
{
    const auto timer = Bench::TimeEachIteration(state, kDeadlineSeconds, work, phases);
    state.counters["ns_per_sample"] = timer.MeanSeconds() / samplesPerCall * 1e9;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * samplesPerCall);
}

// ---- filter sections

template <int N>
struct Sections;

template <>
struct Sections<1> {
    static void Load(Filter::FilterOrder1& p, Filter::FilterOrder1_NEON& t)
    {
        float b[2], a[1];
        Filter::MakeAnalogLowPass(b, a, 1.0f, 2000.0f, static_cast<float>(kFs));
        p.SetCoeffsZ(b[0], b[1], a[0]);
        t.SetCoeffsZ(b[0], b[1], a[0]);
    }
    using Plain = Filter::FilterOrder1;
    using Twin = Filter::FilterOrder1_NEON;
};

template <>
struct Sections<2> {
    static void Load(Filter::FilterOrder2& p, Filter::FilterOrder2_NEON& t)
    {
        float b[3], a[2];
        Filter::MakeRBJPeaking(b, a, 1.0f, 6.0f, 1000.0f, 1.0f, static_cast<float>(kFs));
        p.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
        t.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    }
    using Plain = Filter::FilterOrder2;
    using Twin = Filter::FilterOrder2_NEON;
};

template <>
struct Sections<3> {
    static void Load(Filter::FilterOrder3& p, Filter::FilterOrder3_NEON& t)
    {
        const float B[] = {1.0e11f, 0.0f, 0.0f, 0.0f}, A[] = {1.0e11f, 8.0e7f, 9000.0f, 1.0f};
        p.SetCoeffsS(B[0], B[1], B[2], B[3], A[0], A[1], A[2], A[3], static_cast<float>(kFs));
        float b[4], a[3];
        Filter::Bilinear(b, a, B[0], B[1], B[2], B[3], A[0], A[1], A[2], A[3], static_cast<float>(kFs));
        t.SetCoeffsZ(b[0], b[1], b[2], b[3], a[0], a[1], a[2]);
    }
    using Plain = Filter::FilterOrder3;
    using Twin = Filter::FilterOrder3_NEON;
};

template <>
struct Sections<4> {
    static void Load(Filter::FilterOrder4& p, Filter::FilterOrder4_NEON& t)
    {
        float b2[3], a2[2];
        Filter::MakeButterworthLowPass(b2, a2, 1.0f, 3000.0f, static_cast<float>(kFs));
        // The Butterworth section squared: a fourth-order low-pass.
        const float b[] = {b2[0] * b2[0], 2 * b2[0] * b2[1], 2 * b2[0] * b2[2] + b2[1] * b2[1], 2 * b2[1] * b2[2],
                           b2[2] * b2[2]};
        const float a[] = {2 * a2[0], 2 * a2[1] + a2[0] * a2[0], 2 * a2[0] * a2[1], a2[1] * a2[1]};
        p.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
        t.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
    }
    using Plain = Filter::FilterOrder4;
    using Twin = Filter::FilterOrder4_NEON;
};

template <int N, bool UseTwin>
void BM_FilterSection(benchmark::State& state)
{
    typename Sections<N>::Plain plain;
    typename Sections<N>::Twin twin;
    twin.Initialize();
    Sections<N>::Load(plain, twin);
    auto x = Noise(kBlock);
    std::vector<float> y(kBlock);
    TimeEachCall(state, kBlock, 1, [&] {
        if constexpr (UseTwin)
            twin.Process(x.data(), y.data(), kBlock);
        else
            plain.Process(x.data(), y.data(), kBlock);
        benchmark::DoNotOptimize(y.data());
    });
}

// Count twins over a block, one after another or in series in one pass (the same bits):
// five first-order low-passes, or nine peaking bands as a graphic equaliser has, in runs of
// two and three.
// ns_per_sample is per sample through all of them.
void Design(Filter::FilterOrder1_NEON& s, int k)
{
    float b[2], a[1];
    Filter::MakeAnalogLowPass(b, a, 1.0f, 500.0f * static_cast<float>(k + 1), static_cast<float>(kFs));
    s.SetCoeffsZ(b[0], b[1], a[0]);
}
void Design(Filter::FilterOrder2_NEON& s, int k)
{
    float b[3], a[2];
    Filter::MakeRBJPeaking(b, a, 1.0f, 6.0f, 60.0f * static_cast<float>(1 << k), 1.4f, static_cast<float>(kFs));
    s.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

template <class Section, std::size_t Count, bool InSeries>
void BM_SectionsInSeries(benchmark::State& state)
{
    Section s[Count];
    for (std::size_t k = 0; k < Count; ++k) {
        s[k].Initialize();
        Design(s[k], static_cast<int>(k));
    }
    const auto x = Noise(kBlock);
    std::vector<float> y(kBlock);
    TimeEachCall(state, kBlock, 1, [&] {
        std::copy(x.begin(), x.end(), y.begin());
        if constexpr (InSeries && Count == 9) {
            // As the high-gain amp runs its bands.
            Filter::ProcessInSeries(y.data(), kBlock, s[0], s[1]);
            Filter::ProcessInSeries(y.data(), kBlock, s[2], s[3]);
            Filter::ProcessInSeries(y.data(), kBlock, s[4], s[5]);
            Filter::ProcessInSeries(y.data(), kBlock, s[6], s[7], s[8]);
        } else if constexpr (InSeries) {
            Filter::ProcessInSeries(y.data(), kBlock, s[0], s[1], s[2], s[3], s[4]);
        } else
            for (auto& section : s)
                section.Process(y.data(), kBlock);
        benchmark::DoNotOptimize(y.data());
    });
}

// ---- FFT frame

void BM_FFTFrameForward(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    FFT::Progressive fft;
    fft.SetParams(n, FFT::Progressive::kForward);
    const auto x = Noise(n);
    std::vector<float> data(x);
    TimeEachCall(state, n, 1, [&] {
        std::copy(x.begin(), x.end(), data.begin());
        fft.Reset(data.data());
        fft.SetAdvancementPoint(n);
        benchmark::DoNotOptimize(data.data());
    });
}

// The same frame spread as the detector spreads it: two points per input sample over a
// frame's worth of 128-sample blocks. The worst of these steps is what a block pays.
void BM_FFTFrameSpreadPerBlock(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    FFT::Progressive fft;
    fft.SetParams(n, FFT::Progressive::kForward);
    const auto x = Noise(n);
    std::vector<float> data(x);
    const int stepPoints = 2 * kBlock;
    int point = n;
    TimeEachCall(state, kBlock, n / stepPoints, [&] {
        if (point >= n) {
            std::copy(x.begin(), x.end(), data.begin());
            fft.Reset(data.data());
            point = 0;
        }
        point = std::min(point + stepPoints, n);
        fft.SetAdvancementPoint(point);
        benchmark::DoNotOptimize(data.data());
    });
}

// ---- pitch detector

void BM_PitchDetectorBlock(benchmark::State& state)
{
    const int decimation = static_cast<int>(state.range(0));
    PitchDetector::Module pd;
    pd.SetSampleRate(static_cast<float>(kFs));
    pd.SetMaxBufferSize(kBlock);
    pd.SetDownSampling(decimation);
    pd.SetMinHertz(80.0f);
    pd.SetMaxHertz(1000.0f);
    pd.Reset();
    // A few seconds of a tone, played round and round.
    std::vector<float> tone(static_cast<size_t>(kBlock) * 1024);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 330.0 * static_cast<double>(i) / kFs));
    size_t at = 0;
    // One estimate per step of decimated samples: the cycle of blocks between two analyses.
    const int blocksPerEstimate = std::max(1, pd.GetEstRateSamples() * decimation / kBlock);
    TimeEachCall(state, kBlock, blocksPerEstimate, [&] {
        pd.Process(tone.data() + at, kBlock);
        at = (at + kBlock) % tone.size();
        benchmark::DoNotOptimize(pd.GetPitchHz());
    });
}

// ---- oversampled waveshaper

// A saturating table of 201 points over -4.5 ... 4.5, flat beyond, as the preamp stages use.
struct SaturatingTable {
    SaturatingTable()
    {
        constexpr unsigned kPoints = 201;
        float y[kPoints];
        for (unsigned i = 0; i < kPoints; ++i)
            y[i] = 6.0f * std::tanh(-4.5f + 9.0f * static_cast<float>(i) / (kPoints - 1));
        curve.Initialize(y, kPoints, -4.5f, 4.5f, 0.0f, 0.0f);
    }
    LinearInterpCurve curve;
};

enum class ShapeKind { kCurve, kOddCurve, kHardClip };

// The run of means a shape gives a 128-frame block at twice the rate (the curve, or the
// clip at ±1); state.range as below.
void BM_RunOfMeans(benchmark::State& state)
{
    const auto kind = static_cast<ShapeKind>(state.range(0));
    const float peak = static_cast<float>(state.range(1)) / 10.0f;
    SaturatingTable table;
    const HardClip clip{-1.0f, 1.0f};
    std::vector<float> tone(2 * kBlock), means(2 * kBlock);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            peak * static_cast<float>(std::sin(2.0 * std::numbers::pi * 196.0 * static_cast<double>(i) / (2 * kFs)));
    float previous = 0.0f;
    TimeEachCall(state, 2 * kBlock, 1, [&] {
        if (kind == ShapeKind::kHardClip)
            clip.Means(previous, tone.data(), means.data(), 2 * kBlock);
        else
            table.curve.Means(previous, tone.data(), means.data(), 2 * kBlock);
        benchmark::DoNotOptimize(means.data());
    });
}

// state.range(0): the shape; state.range(1): the peak input in tenths (5: within the table's
// gentle middle, 200: far past its ends, as a hard-driven stage sees it).
void BM_OversampledShaper(benchmark::State& state)
{
    const auto kind = static_cast<ShapeKind>(state.range(0));
    const float peak = static_cast<float>(state.range(1)) / 10.0f;
    SaturatingTable table;
    OversampledShaper shaper;
    shaper.Enable(true);
    // A plucked-string-like tone with a strong third harmonic, played round and round.
    std::vector<float> tone(static_cast<size_t>(kBlock) * 256);
    for (size_t i = 0; i < tone.size(); ++i) {
        const double t = 2.0 * std::numbers::pi * 196.0 * static_cast<double>(i) / kFs;
        tone[i] = static_cast<float>(peak * (0.75 * std::sin(t) + 0.25 * std::sin(3.0 * t)));
    }
    const auto odd = ShapeAndMean{[&table](float v) { return v >= 0.0f ? table.curve(v) : -table.curve(-v); },
                                  [&table](float a, float b) { return MeanOdd(table.curve, a, b); }};
    std::vector<float> block(kBlock);
    size_t at = 0;
    TimeEachCall(state, kBlock, 1, [&] {
        std::copy_n(tone.begin() + static_cast<long>(at), kBlock, block.begin());
        at = (at + kBlock) % tone.size();
        switch (kind) {
        case ShapeKind::kCurve: shaper.Process(block.data(), kBlock, table.curve); break;
        case ShapeKind::kOddCurve: shaper.Process(block.data(), kBlock, odd); break;
        case ShapeKind::kHardClip: shaper.Process(block.data(), kBlock, HardClip{-1.0f, 1.0f}); break;
        }
        benchmark::DoNotOptimize(block.data());
    });
}

// ---- direct convolution (the cabinet's impulse response)

// state.range(0): the taps, over one block of new samples after taps − 1 older ones.
void BM_Convolve(benchmark::State& state)
{
    const int taps = static_cast<int>(state.range(0));
    const std::vector<float> g = Noise(taps), x = Noise(taps - 1 + kBlock);
    std::vector<float> out(kBlock);
    const Platform::VectorKernels& kernels = Platform::ActiveKernels();
    state.SetLabel(kernels.name);
    TimeEachCall(state, kBlock, 1, [&] {
        kernels.convolve(g.data(), taps, x.data() + taps - 1, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    });
}

} // namespace

BENCHMARK(BM_FilterSection<1, false>)->Name("FilterOrder1/plain")->UseManualTime();
BENCHMARK(BM_FilterSection<1, true>)->Name("FilterOrder1/twin")->UseManualTime();
BENCHMARK(BM_FilterSection<2, false>)->Name("FilterOrder2/plain")->UseManualTime();
BENCHMARK(BM_FilterSection<2, true>)->Name("FilterOrder2/twin")->UseManualTime();
BENCHMARK(BM_FilterSection<3, false>)->Name("FilterOrder3/plain")->UseManualTime();
BENCHMARK(BM_FilterSection<3, true>)->Name("FilterOrder3/twin")->UseManualTime();
BENCHMARK(BM_FilterSection<4, false>)->Name("FilterOrder4/plain")->UseManualTime();
BENCHMARK(BM_FilterSection<4, true>)->Name("FilterOrder4/twin")->UseManualTime();
BENCHMARK(BM_SectionsInSeries<Filter::FilterOrder1_NEON, 5, false>)->Name("FiveFirstOrder/one_by_one")->UseManualTime();
BENCHMARK(BM_SectionsInSeries<Filter::FilterOrder1_NEON, 5, true>)->Name("FiveFirstOrder/in_series")->UseManualTime();
BENCHMARK(BM_SectionsInSeries<Filter::FilterOrder2_NEON, 9, false>)->Name("NineBands/one_by_one")->UseManualTime();
BENCHMARK(BM_SectionsInSeries<Filter::FilterOrder2_NEON, 9, true>)->Name("NineBands/in_series")->UseManualTime();
BENCHMARK(BM_Convolve)->ArgName("taps")->Arg(128)->Arg(512)->UseManualTime();
BENCHMARK(BM_FFTFrameForward)->Arg(512)->Arg(2048)->UseManualTime();
BENCHMARK(BM_FFTFrameSpreadPerBlock)->Arg(2048)->UseManualTime();
BENCHMARK(BM_PitchDetectorBlock)->ArgName("decimation")->Arg(1)->Arg(4)->UseManualTime();
BENCHMARK(BM_RunOfMeans)
    ->ArgsProduct({{static_cast<int>(ShapeKind::kCurve), static_cast<int>(ShapeKind::kHardClip)}, {5, 200}})
    ->ArgNames({"shape", "peak_tenths"})
    ->UseManualTime();
BENCHMARK(BM_OversampledShaper)
    ->ArgsProduct({{static_cast<int>(ShapeKind::kCurve), static_cast<int>(ShapeKind::kOddCurve),
                    static_cast<int>(ShapeKind::kHardClip)},
                   {5, 200}})
    ->ArgNames({"shape", "peak_tenths"})
    ->UseManualTime();
