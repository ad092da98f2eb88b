#include "Dorvek/TK/Filter/TK_HalfBand.h"

#include <cmath>

namespace Vorn::Dorvek::TK::Filter {

namespace {

// Sums of the theta-function series of the elliptic design, to double precision.
double SeriesNumerator(double q, int order, int c) noexcept
{
    double sum = 0.0, term = 0.0, sign = 1.0;
    int i = 0;
    do {
        term = std::pow(q, static_cast<double>(i * (i + 1))) * std::sin((2 * i + 1) * c * M_PI / order) * sign;
        sum += term;
        sign = -sign;
        ++i;
    } while (std::fabs(term) > 1e-100 && i < 64);
    return sum;
}

double SeriesDenominator(double q, int order, int c) noexcept
{
    double sum = 0.0, term = 0.0, sign = -1.0;
    int i = 1;
    do {
        term = std::pow(q, static_cast<double>(i * i)) * std::cos(2 * i * c * M_PI / order) * sign;
        sum += term;
        sign = -sign;
        ++i;
    } while (std::fabs(term) > 1e-100 && i < 64);
    return sum;
}

} // namespace

void DesignHalfBand(double transition, int count, float* coefficients) noexcept
{
    // Selectivity k of the elliptic prototype and its nome q.
    double k = std::tan((1.0 - 2.0 * transition) * M_PI / 4.0);
    k *= k;
    const double root = std::pow(1.0 - k * k, 0.25);
    const double e = 0.5 * (1.0 - root) / (1.0 + root);
    const double e4 = e * e * e * e;
    const double q = e * (1.0 + e4 * (2.0 + e4 * (15.0 + 150.0 * e4)));
    const int order = 2 * count + 1;
    for (int index = 0; index < count; ++index) {
        const int c = index + 1;
        const double w = SeriesNumerator(q, order, c) * std::pow(q, 0.25) / (SeriesDenominator(q, order, c) + 0.5);
        const double w2 = w * w;
        const double x = std::sqrt((1.0 - w2 * k) * (1.0 - w2 / k)) / (1.0 + w2);
        coefficients[index] = static_cast<float>((1.0 - x) / (1.0 + x));
    }
}

} // namespace Vorn::Dorvek::TK::Filter
