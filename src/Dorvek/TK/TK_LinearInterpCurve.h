#pragma once
// Lookup curves for waveshapers, tapers and other fixed maps: a uniform grid
// (LinearInterpCurve) and free points (LinearInterpCurveNotUniform). Both interpolate
// linearly between points with slopes precomputed at Initialize and continue past either
// end along a slope given by the owner (0 holds the end value). The uniform grid also gives
// its mean over an interval, for waveshapers with antiderivative anti-aliasing, one step at
// a time or over a run of samples.

#include "Dorvek/TK/TK_PiecewiseLinearMean.h"

#include <algorithm>
#include <cassert>

namespace Vorn::Dorvek::TK {

class LinearInterpCurve {
public:
    struct Point {
        float x;
        float y;
        float slope; // towards the next point; 0 for the last one
    };

    LinearInterpCurve() = default;
    ~LinearInterpCurve();
    LinearInterpCurve(const LinearInterpCurve&) = delete;
    LinearInterpCurve& operator=(const LinearInterpCurve&) = delete;

    // n values y over the grid xMin … xMax (n ≥ 1, xMax > xMin when n > 1).
    void Initialize(const float* y, unsigned n, float xMin, float xMax, float slopeBelow, float slopeAbove);
    // The same grid with every y and slope 0; the owner then fills Points() itself and calls
    // Integrate.
    void Initialize(unsigned n, float xMin, float xMax);
    // Brings the running integral Mean reads up to date with Points(); Initialize with values
    // does it, an owner that changes Points() afterwards calls it again. Not for the render
    // thread's hot path (it walks the whole grid), but it neither allocates nor locks.
    void Integrate() noexcept;
    void Deinitialize();

    bool IsInitialized() const noexcept { return initialised_; }
    unsigned Size() const noexcept { return n_; }
    Point* Points() noexcept { return points_; }
    const Point* Points() const noexcept { return points_; }

    float Lookup(float x) const noexcept
    {
        assert(initialised_);
        if (x <= xMin_)
            return points_[0].y + slopeBelow_ * (x - xMin_);
        // Written as "inside" rather than "at or above xMax" so that NaN takes the end branch
        // and passes through instead of becoming an index.
        if (x < xMax_) {
            unsigned i = static_cast<unsigned>((x - xMin_) * scale_);
            if (i > last_) // float rounding of the scale just below xMax
                i = last_;
            const Point& p = points_[i];
            return p.y + p.slope * (x - p.x);
        }
        return points_[last_].y + slopeAbove_ * (x - xMax_);
    }
    float operator()(float x) const noexcept { return Lookup(x); }

    // The mean of the curve over [a, b], continued past the ends as Lookup continues it (the
    // value at a when b == a).
    [[gnu::always_inline]] float Mean(float a, float b) const noexcept
    {
        assert(initialised_);
        return PiecewiseLinearMean(*this, a, b);
    }
    // The means over the steps of a run of samples: out[i] = Mean(in[i − 1], in[i]), from
    // `previous` for the first, and `previous` left at the last input; out may be in. Four
    // steps at a time where the processor has four-lane instructions, with the same results
    // as Mean bit for bit.
    void Means(float& previous, const float* in, float* out, int n) const noexcept;

private:
    friend struct LinearInterpCurveMeans;
    template <class Shape>
    friend float PiecewiseLinearMean(const Shape&, float, float) noexcept;
    // Pieces: -1 below the grid (NaN too), 0 … last_ − 1 its cells, last_ above it. Each is
    // kept as a line through a point, with the curve's integral from xMin to that point, so
    // the mean needs no branch to tell the ends from the grid.
    struct Piece {
        float x;
        float y;
        float slope;
        float pad;
        double integral;
    };
    [[gnu::always_inline]] int Cell(float x) const noexcept
    {
        // Shifted by one so that truncation rounds every x below the grid to the piece below
        // it; std::max puts NaN there too.
        const float t = std::min(std::max(0.0f, (x - xMin_) * scale_ + 1.0f), pieceTop_);
        return static_cast<int>(t) - 1;
    }
    [[gnu::always_inline]] float Value(int cell, float x) const noexcept
    {
        const Piece& p = pieces_[cell + 1];
        return p.y + p.slope * (x - p.x);
    }
    [[gnu::always_inline]] float Edge(int cell) const noexcept { return pieces_[cell + 1].x; }
    [[gnu::always_inline]] double Integral(int cell, float x) const noexcept
    {
        const Piece& p = pieces_[cell + 1];
        const double d = static_cast<double>(x) - static_cast<double>(p.x);
        return p.integral + d * (p.y + 0.5 * static_cast<double>(p.slope) * d);
    }

    void BuildGrid(unsigned n, float xMin, float xMax);
    void Clear() noexcept;

    bool initialised_ = false;
    unsigned n_ = 0;
    unsigned last_ = 0;
    float scale_ = 0.0f;
    float xMin_ = 0.0f;
    float xMax_ = 0.0f;
    float slopeBelow_ = 0.0f;
    float slopeAbove_ = 0.0f;
    Point* points_ = nullptr;
    Piece* pieces_ = nullptr; // last_ + 2 of them, from the piece below the grid
    float pieceTop_ = 0.0f;   // last_ + 1, the shifted index of the piece above
};

// A shape given as its plain function, used as it is when anti-aliasing is off, whose means
// are those of a curve holding the same function as one table: a shape built from a table
// by symmetry (an odd extension), say, laid out whole for the oversampled path so that its
// means come a run at a time.
template <class Plain>
struct ShapeWithCurveMeans {
    Plain plain;
    const LinearInterpCurve& curve;

    float operator()(float x) const noexcept { return plain(x); }
    float Mean(float a, float b) const noexcept { return curve.Mean(a, b); }
    void Means(float& previous, const float* in, float* out, int n) const noexcept
    {
        curve.Means(previous, in, out, n);
    }
};

class LinearInterpCurveNotUniform {
public:
    LinearInterpCurveNotUniform() = default;
    ~LinearInterpCurveNotUniform();
    LinearInterpCurveNotUniform(const LinearInterpCurveNotUniform&) = delete;
    LinearInterpCurveNotUniform& operator=(const LinearInterpCurveNotUniform&) = delete;

    // n (x, y) pairs in strictly ascending x (n ≥ 1).
    void Initialize(const float points[][2], unsigned n, float slopeBelow, float slopeAbove);
    void Deinitialize();

    bool IsInitialized() const noexcept { return initialised_; }
    unsigned Size() const noexcept { return n_; }

    float Lookup(float x) const noexcept
    {
        assert(initialised_);
        if (x <= xFirst_)
            return points_[0].y + slopeBelow_ * (x - xFirst_);
        if (x >= xLast_)
            return points_[last_].y + slopeAbove_ * (x - xLast_);
        unsigned lo = 0, hi = last_;
        while (hi - lo > 1) {
            const unsigned mid = (lo + hi) / 2;
            if (x < points_[mid].x)
                hi = mid;
            else
                lo = mid;
        }
        const Point& p = points_[lo];
        return p.y + p.slope * (x - p.x);
    }

private:
    struct Point {
        float x;
        float y;
        float slope;
        float pad; // keeps each record one four-lane group wide
    };

    void Clear() noexcept;

    bool initialised_ = false;
    unsigned n_ = 0;
    unsigned last_ = 0;
    float xFirst_ = 0.0f;
    float xLast_ = 0.0f;
    float slopeBelow_ = 0.0f;
    float slopeAbove_ = 0.0f;
    Point* points_ = nullptr;
};

} // namespace Vorn::Dorvek::TK
