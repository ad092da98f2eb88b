// The means antiderivative anti-aliasing outputs: for every kind of piecewise-linear shape
// the waveshapers use, the mean over a step is the shape's integral over it divided by its
// length, including the steps where a plain difference of antiderivatives would lose every
// digit (a tiny step across a corner) and steps far past the table's ends.

#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_PiecewiseLinearMean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace TK = Vorn::Dorvek::TK;

namespace {

// The mean over [a, b] by the midpoint rule in double precision; fine enough that its error
// at a corner is far below the tolerance.
double NumericMean(const std::function<float(float)>& f, float a, float b)
{
    if (a == b)
        return f(a);
    constexpr int kSteps = 200000;
    const double h = (static_cast<double>(b) - a) / kSteps;
    double sum = 0.0;
    for (int i = 0; i < kSteps; ++i)
        sum += f(static_cast<float>(a + (i + 0.5) * h));
    return sum / kSteps;
}

struct Shapes {
    Shapes()
    {
        // An uneven saturating table with sloped continuations, as a preamp curve has.
        const float y[] = {-0.9f, -0.8f, -0.55f, -0.2f, 0.05f, 0.35f, 0.6f, 0.72f, 0.78f};
        curve.Initialize(y, 9, -2.0f, 2.0f, 0.02f, 0.01f);
        // The same table with one point moved after set-up by its owner, the pieces either
        // side of it re-sloped to meet it.
        nudged.Initialize(y, 9, -2.0f, 2.0f, 0.02f, 0.01f);
        TK::LinearInterpCurve::Point* p = nudged.Points();
        p[4].y = 0.0f;
        p[3].slope = (p[4].y - p[3].y) / (p[4].x - p[3].x);
        p[4].slope = (p[5].y - p[4].y) / (p[5].x - p[4].x);
        nudged.Integrate();
    }
    TK::LinearInterpCurve curve, nudged;
};

struct Interval {
    float a, b;
};

} // namespace

TEST(PiecewiseLinearMean, IsTheIntegralOverTheStepForEveryKindOfShape)
{
    Shapes s;
    const TK::HardClip clip{-1.0f, 0.6f};
    const auto splitMean = [&s](float a, float b) {
        return TK::MeanSplitAtZero(
            a, b, [&s](float x, float y) { return s.curve.Mean(x, y); },
            [](float x, float y) {
                return TK::HardClip{0.0f, 0.6f}.Mean(x, y);
            });
    };
    const auto splitPlain = [&s](float v) { return v >= 0.0f ? std::min(v, 0.6f) : s.curve.Lookup(v); };
    const TK::ShapeAndMean split{splitPlain, splitMean};
    const TK::ShapeAndMean odd{[&s](float v) { return v >= 0.0f ? s.curve.Lookup(v) : -s.curve.Lookup(-v); },
                               [&s](float a, float b) { return TK::MeanOdd(s.curve, a, b); }};

    struct Shape {
        const char* name;
        std::function<float(float)> plain;
        std::function<float(float, float)> mean;
    };
    const Shape shapes[] = {
        {"curve", [&s](float v) { return s.curve.Lookup(v); }, [&s](float a, float b) { return s.curve.Mean(a, b); }},
        {"nudged curve", [&s](float v) { return s.nudged.Lookup(v); },
         [&s](float a, float b) { return s.nudged.Mean(a, b); }},
        {"hard clip", clip, [clip](float a, float b) { return clip.Mean(a, b); }},
        {"split at zero", split, [split](float a, float b) { return split.Mean(a, b); }},
        {"odd extension", odd, [odd](float a, float b) { return odd.Mean(a, b); }},
    };
    const Interval steps[] = {
        {0.1f, 0.3f},                 // inside one piece
        {0.3f, 0.1f},                 // the same, downwards
        {0.4f, 0.6f},                 // across one corner (0.5 on the grid)
        {0.5f - 1e-6f, 0.5f + 1e-6f}, // a hair either side of it
        {-1e-7f, 2e-7f},              // a hair either side of zero
        {-1.3f, 1.7f},                // across many
        {1.7f, -1.3f},                // the same, downwards
        {-6.0f, -2.5f},               // beyond the low end
        {-9.0f, 12.0f},               // from beyond one end to beyond the other
        {0.7f, 0.7f},                 // no step at all
    };
    for (const Shape& shape : shapes)
        for (const Interval& step : steps) {
            const double expected = NumericMean(shape.plain, step.a, step.b);
            EXPECT_NEAR(shape.mean(step.a, step.b), expected, 2e-6 + 1e-6 * std::fabs(expected))
                << shape.name << " over [" << step.a << ", " << step.b << "]";
        }
}

TEST(PiecewiseLinearMean, NaNComesThrough)
{
    Shapes s;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TK::HardClip clip{-1.0f, 1.0f};
    for (const Interval step : {Interval{nan, 0.3f}, Interval{0.3f, nan}, Interval{nan, 5.0f}, Interval{nan, nan}}) {
        EXPECT_TRUE(std::isnan(s.curve.Mean(step.a, step.b))) << step.a << ", " << step.b;
        EXPECT_TRUE(std::isnan(clip.Mean(step.a, step.b))) << step.a << ", " << step.b;
        EXPECT_TRUE(std::isnan(TK::MeanOdd(s.curve, step.a, step.b))) << step.a << ", " << step.b;
    }
    EXPECT_TRUE(std::isnan(clip(nan)));
}

// A run of means, as the oversampled shaper asks for them (four or eight steps at a time
// where the processor can), is the same bit for bit as the means one step at a time,
// whatever mix of cases the steps hold, in place or not, for runs that do not fill their
// last group.
TEST(PiecewiseLinearMean, ARunOfMeansIsEachStepsMeanExactly)
{
    Shapes s;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::vector<float>> runs;
    // A sine driven from within one piece to far past both ends, at several step sizes.
    for (const float peak : {0.01f, 0.4f, 3.0f, 40.0f})
        for (const float step : {0.001f, 0.3f, 1.9f}) {
            std::vector<float> x(67);
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = peak * std::sin(step * static_cast<float>(i));
            runs.push_back(x);
        }
    // Steps onto a grid point, a bound and a hair either side of them, repeats, zero, NaN.
    runs.push_back({0.5f,   0.5f,    0.5f + 1e-6f, 0.5f - 1e-6f, 0.0f, -0.0f,        2.0f,         -2.0f,
                    2.5f,   nan,     0.3f,         0.3f,         nan,  nan,          -7.0f,        0.25f,
                    1e-30f, -1e-30f, 0.6f,         -1.0f,        0.6f, 0.6f - 1e-7f, -1.0f + 1e-7f});

    struct Shape {
        const char* name;
        std::function<void(float&, const float*, float*, int)> means;
        std::function<float(float, float)> mean;
    };
    const TK::HardClip clip{-1.0f, 0.6f};
    const TK::Driven<TK::HardClip> driven{clip, 7.5f};
    const TK::Driven<const TK::LinearInterpCurve&> biased{s.curve, 1.0f, 0.35f, s.curve.Lookup(0.35f)};
    const Shape shapes[] = {
        {"curve", [&s](float& p, const float* in, float* out, int n) { s.curve.Means(p, in, out, n); },
         [&s](float a, float b) { return s.curve.Mean(a, b); }},
        {"nudged curve", [&s](float& p, const float* in, float* out, int n) { s.nudged.Means(p, in, out, n); },
         [&s](float a, float b) { return s.nudged.Mean(a, b); }},
        {"hard clip", [clip](float& p, const float* in, float* out, int n) { clip.Means(p, in, out, n); },
         [clip](float a, float b) { return clip.Mean(a, b); }},
        {"driven hard clip", [driven](float& p, const float* in, float* out, int n) { driven.Means(p, in, out, n); },
         [driven](float a, float b) { return driven.Mean(a, b); }},
        {"biased curve", [biased](float& p, const float* in, float* out, int n) { biased.Means(p, in, out, n); },
         [biased](float a, float b) { return biased.Mean(a, b); }},
    };
    for (const Shape& shape : shapes)
        for (const auto& run : runs)
            for (const bool inPlace : {false, true}) {
                const int n = static_cast<int>(run.size());
                std::vector<float> out(run.size(), 0.0f);
                if (inPlace)
                    out = run;
                float previous = 0.1f;
                shape.means(previous, inPlace ? out.data() : run.data(), out.data(), n);
                float a = 0.1f;
                for (int i = 0; i < n; ++i) {
                    const float b = run[static_cast<size_t>(i)], expected = shape.mean(a, b);
                    const float got = out[static_cast<size_t>(i)];
                    a = b;
                    if (std::isnan(expected))
                        EXPECT_TRUE(std::isnan(got)) << shape.name << ", step " << i;
                    else
                        EXPECT_EQ(got, expected)
                            << shape.name << ", step " << i << " of " << n << (inPlace ? ", in place" : "");
                }
                EXPECT_TRUE(previous == run.back() || (std::isnan(previous) && std::isnan(run.back())));
            }
}
