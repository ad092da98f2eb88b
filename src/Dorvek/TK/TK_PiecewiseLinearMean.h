#pragma once
// The mean of a piecewise-linear function over [a, b]: the step of first-order
// antiderivative anti-aliasing, which outputs (F(b) − F(a)) / (b − a) for a step from a to b
// instead of f(b). Subtracting two values of the antiderivative loses every digit when a and
// b lie close together, so the two common cases never do: within one linear piece the mean
// is the value at the midpoint, and across one edge it is the two pieces' midpoint values
// weighted by how much of the step each takes. Only a step over more than one edge, at
// least a piece wide, uses the antiderivative, in double precision.
//
// A shape gives its pieces, numbered from left to right: int Cell(float x); float
// Value(int cell, float x), linear within a piece; float Edge(int cell), the left end of a
// piece; double Integral(int cell, float x), one continuous antiderivative. NaN in gives NaN.

namespace Vorn::Dorvek::TK {

template <class Shape>
[[gnu::always_inline]] inline float PiecewiseLinearMean(const Shape& shape, float a, float b) noexcept
{
    const int ca = shape.Cell(a), cb = shape.Cell(b);
    if (ca == cb)
        return shape.Value(ca, 0.5f * (a + b));
    if (ca - cb == 1 || cb - ca == 1) {
        const float edge = shape.Edge(ca > cb ? ca : cb);
        const float w = (edge - a) / (b - a); // the part of the step left in a's piece
        return w * shape.Value(ca, 0.5f * (a + edge)) + (1.0f - w) * shape.Value(cb, 0.5f * (edge + b));
    }
    return static_cast<float>((shape.Integral(cb, b) - shape.Integral(ca, a)) /
                              (static_cast<double>(b) - static_cast<double>(a)));
}

// out[i] = the mean over the step from in[i − 1] to in[i], from `previous` for the first;
// `previous` is left at the last input. out may be in.
template <class Shape>
inline void PiecewiseLinearMeans(const Shape& shape, float& previous, const float* in, float* out, int n) noexcept
{
    float a = previous;
    for (int i = 0; i < n; ++i) {
        const float b = in[i];
        out[i] = PiecewiseLinearMean(shape, a, b);
        a = b;
    }
    previous = a;
}

// The mean of a shape that is one function below zero and another from zero up, each given
// as its mean over an interval on its own side: a step across zero is split there and the
// two sides weighted by their parts of it.
template <class Below, class Above>
[[gnu::always_inline]] inline float MeanSplitAtZero(float a, float b, const Below& below, const Above& above) noexcept
{
    if (a >= 0.0f && b >= 0.0f)
        return above(a, b);
    if (a <= 0.0f && b <= 0.0f)
        return below(a, b);
    const float w = a / (a - b); // the part of the step on a's side
    return a < 0.0f ? w * below(a, 0.0f) + (1.0f - w) * above(0.0f, b)
                    : w * above(a, 0.0f) + (1.0f - w) * below(0.0f, b);
}

// The mean of the odd extension of a shape defined from zero up: -shape(-x) below zero.
// Written out rather than through MeanSplitAtZero so that it inlines into the shaper's loop.
template <class Shape>
[[gnu::always_inline]] inline float MeanOdd(const Shape& shape, float a, float b) noexcept
{
    if (a >= 0.0f && b >= 0.0f)
        return shape.Mean(a, b);
    if (a <= 0.0f && b <= 0.0f)
        return -shape.Mean(-a, -b);
    const float w = a / (a - b); // the part of the step on a's side
    return a < 0.0f ? (1.0f - w) * shape.Mean(0.0f, b) - w * shape.Mean(-a, 0.0f)
                    : w * shape.Mean(a, 0.0f) - (1.0f - w) * shape.Mean(0.0f, -b);
}

// A shape given as its plain function, used as it is when anti-aliasing is off, and its mean
// over an interval, used when it is on.
template <class Plain, class MeanOf>
struct ShapeAndMean {
    Plain plain;
    MeanOf mean;

    float operator()(float x) const noexcept { return plain(x); }
    float Mean(float a, float b) const noexcept { return mean(a, b); }
};

// A hard clip to [lo, hi] (NaN passes), as a shape that can also give its mean.
struct HardClip {
    float lo;
    float hi;

    float operator()(float x) const noexcept { return x != x ? x : (x < lo ? lo : (x > hi ? hi : x)); }
    float Mean(float a, float b) const noexcept { return PiecewiseLinearMean(*this, a, b); }
    // The means over the steps of a run (see PiecewiseLinearMeans), four or eight at a time
    // where the processor has four- or eight-lane instructions, bit for bit those of Mean.
    void Means(float& previous, const float* in, float* out, int n) const noexcept;

    int Cell(float x) const noexcept { return x <= lo ? 0 : (x >= hi ? 2 : 1); }
    float Value(int cell, float x) const noexcept { return cell == 0 ? lo : (cell == 2 ? hi : x); }
    float Edge(int cell) const noexcept { return cell == 1 ? lo : hi; }
    double Integral(int cell, float x) const noexcept
    {
        const double l = lo, h = hi, v = x;
        if (cell == 0)
            return l * (v - l);
        if (cell == 1)
            return 0.5 * (v * v - l * l);
        return 0.5 * (h * h - l * l) + h * (v - h);
    }
};

// A shape that gives its means over a run of steps at once (see PiecewiseLinearMeans).
template <class Shape>
concept GivesRunsOfMeans = requires(const Shape& shape, float& previous, const float* in, float* out)
{
    shape.Means(previous, in, out, 0);
};

// A shape driven through a line and taken back to rest: shape(gain·x + bias) − rest, as a
// stage with its drive, its operating point and that point's level taken out reads its
// curve. Its mean over a step is the shape's over the mapped step less the rest, and a run of
// them comes a run at a time when the shape gives them so. Shape may be a reference.
template <class Shape>
struct Driven {
    Shape shape;
    float gain = 1.0f;
    float bias = 0.0f;
    float rest = 0.0f;

    float In(float x) const noexcept { return gain * x + bias; }
    float operator()(float x) const noexcept { return shape(In(x)) - rest; }
    float Mean(float a, float b) const noexcept { return shape.Mean(In(a), In(b)) - rest; }
    void Means(float& previous, const float* in, float* out, int n) const noexcept requires GivesRunsOfMeans<Shape>
    {
        constexpr int kRun = 64;
        float mapped[kRun];
        for (int start = 0; start < n; start += kRun) {
            const int m = n - start < kRun ? n - start : kRun;
            for (int i = 0; i < m; ++i)
                mapped[i] = In(in[start + i]);
            const float last = in[start + m - 1]; // before out, which may be in, overwrites it
            float from = In(previous);
            shape.Means(from, mapped, out + start, m);
            for (int i = 0; i < m; ++i)
                out[start + i] -= rest;
            previous = last;
        }
    }
};

} // namespace Vorn::Dorvek::TK
