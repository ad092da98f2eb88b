/*
 * Samples a smooth curve through a few anchors onto a uniform grid. FillMonotone gets one slope
 * per anchor from Tangents, then walks grid and anchors together, evaluating a cubic on the
 * segment around each grid point. OddSymmetric prepares the anchors of a curve given by its
 * positive half. Anchor x must strictly ascend, because segment widths are divisors.
 */
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

namespace {

// Tangents at each anchor (Fritsch-Carlson): zero at a local extremum or flat segment,
// otherwise the weighted harmonic mean of the neighbouring secants; the end tangents are
// the one-sided three-point estimate, limited so the end segments stay monotone.
std::vector<double> Tangents(std::span<const Anchor> a)
{
    const std::size_t n = a.size();
    std::vector<double> h(n - 1), d(n - 1), m(n, 0.0);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        h[k] = a[k + 1].x - a[k].x;
        d[k] = (a[k + 1].y - a[k].y) / h[k];
    }
    // With a single segment there is no second secant for the end formula, so the curve is a
    // straight line.
    if (n == 2) {
        m[0] = m[1] = d[0];
        return m;
    }
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (d[k - 1] * d[k] <= 0.0)
            continue;
        // The shorter segment weighs more. For widths of 1 and secants 1 and 3, the tangent is 6 /
        // (3 + 1) = 1.5, below the plain mean of 2.
        const double w1 = 2.0 * h[k] + h[k - 1], w2 = h[k] + 2.0 * h[k - 1];
        m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
    }
    auto endTangent = [](double h0, double h1, double d0, double d1) {
        double t = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
        if (t * d0 <= 0.0)
            t = 0.0;
        else if (d0 * d1 <= 0.0 && std::abs(t) > 3.0 * std::abs(d0))
            t = 3.0 * d0;
        return t;
    };
    m[0] = endTangent(h[0], h[1], d[0], d[1]);
    // The arguments run inward from the last anchor, nearest segment first.
    m[n - 1] = endTangent(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
    return m;
}

} // namespace

void FillMonotone(std::span<const Anchor> anchors, double xMin, double xMax, std::span<float> out)
{
    assert(!anchors.empty() && !out.empty());
    // A single output point would make last 0 and the grid formula 0 / 0.
    if (anchors.size() == 1 || out.size() == 1) {
        std::fill(out.begin(), out.end(), static_cast<float>(anchors.front().y));
        return;
    }
    const std::vector<double> m = Tangents(anchors);
    const std::size_t last = out.size() - 1;
    // k moves only forward, which relies on x not decreasing, so xMin must not exceed xMax.
    std::size_t k = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        const double x = xMin + (xMax - xMin) * static_cast<double>(i) / static_cast<double>(last);
        double y;
        if (x <= anchors.front().x) {
            y = anchors.front().y;
        } else if (x >= anchors.back().x) {
            y = anchors.back().y;
        } else {
            while (x > anchors[k + 1].x)
                ++k;
            const Anchor& p = anchors[k];
            const Anchor& q = anchors[k + 1];
            const double h = q.x - p.x, t = (x - p.x) / h;
            const double t2 = t * t, t3 = t2 * t;
            // Tangents are per unit of x while t runs from 0 to 1, hence the factor h.
            y = (2 * t3 - 3 * t2 + 1) * p.y + (t3 - 2 * t2 + t) * h * m[k] + (-2 * t3 + 3 * t2) * q.y +
                (t3 - t2) * h * m[k + 1];
        }
        out[i] = static_cast<float>(y);
    }
}

std::vector<Anchor> OddSymmetric(std::span<const Anchor> positiveHalf)
{
    std::vector<Anchor> all;
    all.reserve(positiveHalf.size() * 2 + 1);
    // Walking backwards keeps the negated x ascending: 0.5, 1 becomes -1, -0.5.
    for (auto it = positiveHalf.rbegin(); it != positiveHalf.rend(); ++it)
        all.push_back({-it->x, -it->y});
    all.push_back({0.0, 0.0});
    all.insert(all.end(), positiveHalf.begin(), positiveHalf.end());
    return all;
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
