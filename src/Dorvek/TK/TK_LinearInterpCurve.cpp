/*
 * Builds and frees the tables behind the two lookup curves. For the uniform grid, BuildGrid places
 * the points, the values and slopes follow, and Integrate turns them into pieces that carry a
 * running integral for the means. The free-point curve keeps its points and slopes alone. Both
 * drop their old arrays before building, so n = 0 leaves an uninitialised curve.
 */
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::TK {

LinearInterpCurve::~LinearInterpCurve() { Deinitialize(); }

void LinearInterpCurve::BuildGrid(unsigned n, float xMin, float xMax)
{
    Deinitialize();
    if (n == 0)
        return;
    points_ = new Point[n];
    // The empty parentheses zero the pieces, which stay so until Integrate runs.
    pieces_ = new Piece[n + 1]();
    n_ = n;
    last_ = n - 1;
    xMin_ = xMin;
    xMax_ = xMax;
    // Cells per unit of x: 5 points over 0 … 2 give 4 / 2 = 2, so x = 1.5 falls in cell 3. A
    // single point has no cell to divide by.
    scale_ = last_ > 0 ? static_cast<float>(last_) / (xMax - xMin) : 0.0f;
    pieceTop_ = static_cast<float>(last_ + 1);
    for (unsigned i = 0; i < n; ++i) {
        const double t = last_ > 0 ? static_cast<double>(i) / last_ : 0.0;
        points_[i] = {static_cast<float>(xMin + (static_cast<double>(xMax) - xMin) * t), 0.0f, 0.0f};
    }
    initialised_ = true;
}

void LinearInterpCurve::Initialize(const float* y, unsigned n, float xMin, float xMax, float slopeBelow,
                                   float slopeAbove)
{
    BuildGrid(n, xMin, xMax);
    if (!initialised_)
        return;
    for (unsigned i = 0; i < n; ++i)
        points_[i].y = y[i];
    for (unsigned i = 0; i + 1 < n; ++i)
        points_[i].slope = (points_[i + 1].y - points_[i].y) / (points_[i + 1].x - points_[i].x);
    slopeBelow_ = slopeBelow;
    slopeAbove_ = slopeAbove;
    Integrate();
}

// BuildGrid has cleared the end slopes to 0, so Lookup holds the end values outside the grid.
void LinearInterpCurve::Initialize(unsigned n, float xMin, float xMax) { BuildGrid(n, xMin, xMax); }

void LinearInterpCurve::Integrate() noexcept
{
    if (!initialised_)
        return;
    // Below the grid: the line through its first point; then one piece per cell; above it:
    // the line through its last point.
    pieces_[0] = {points_[0].x, points_[0].y, slopeBelow_, 0.0f, 0.0};
    double integral = 0.0;
    for (unsigned i = 0; i < last_; ++i) {
        const Point& p = points_[i];
        // Stored before this cell's area is added, so the integral reaches only to the piece's own
        // point.
        pieces_[i + 1] = {p.x, p.y, p.slope, 0.0f, integral};
        const double h = static_cast<double>(points_[i + 1].x) - static_cast<double>(p.x);
        // Area under the cell's line: h = 2, y = 1 and slope 0.5 add 2 · (1 + 0.5 · 0.5 · 2) = 3.
        integral += h * (p.y + 0.5 * static_cast<double>(p.slope) * h);
    }
    pieces_[last_ + 1] = {points_[last_].x, points_[last_].y, slopeAbove_, 0.0f, integral};
}

void LinearInterpCurve::Deinitialize()
{
    delete[] points_;
    delete[] pieces_;
    // Nulls the pointers, so a second call or the destructor deletes nothing twice.
    Clear();
}

void LinearInterpCurve::Clear() noexcept
{
    initialised_ = false;
    n_ = last_ = 0;
    scale_ = xMin_ = xMax_ = slopeBelow_ = slopeAbove_ = 0.0f;
    points_ = nullptr;
    pieces_ = nullptr;
    pieceTop_ = 0.0f;
}

LinearInterpCurveNotUniform::~LinearInterpCurveNotUniform() { Deinitialize(); }

void LinearInterpCurveNotUniform::Initialize(const float points[][2], unsigned n, float slopeBelow, float slopeAbove)
{
    Deinitialize();
    if (n == 0)
        return;
    points_ = new Point[n];
    n_ = n;
    last_ = n - 1;
    for (unsigned i = 0; i < n; ++i)
        points_[i] = {points[i][0], points[i][1], 0.0f, points[i][0]};
    // Equal neighbouring x values would divide by zero here, hence the strictly ascending order.
    for (unsigned i = 0; i + 1 < n; ++i)
        points_[i].slope = (points_[i + 1].y - points_[i].y) / (points_[i + 1].x - points_[i].x);
    xFirst_ = points_[0].x;
    xLast_ = points_[last_].x;
    slopeBelow_ = slopeBelow;
    slopeAbove_ = slopeAbove;
    initialised_ = true;
}

void LinearInterpCurveNotUniform::Deinitialize()
{
    delete[] points_;
    Clear();
}

void LinearInterpCurveNotUniform::Clear() noexcept
{
    initialised_ = false;
    n_ = last_ = 0;
    xFirst_ = xLast_ = slopeBelow_ = slopeAbove_ = 0.0f;
    points_ = nullptr;
}

} // namespace Vorn::Dorvek::TK
