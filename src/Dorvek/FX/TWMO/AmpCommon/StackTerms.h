#pragma once
// Tone stacks whose analog coefficients are polynomials in the pot values: each term is a
// product of powers of the pot values with one coefficient per analog coefficient. The
// models keep their terms as tables and sum them in double precision.

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"

#include <array>
#include <cstddef>
#include <span>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

template <std::size_t Vars, std::size_t Cols>
struct StackTerm {
    std::array<unsigned char, Vars> power; // exponent of each pot value
    std::array<double, Cols> c;            // the term's coefficient in each column
};

template <std::size_t Vars, std::size_t Cols>
std::array<double, Cols> SumTerms(std::span<const StackTerm<Vars, Cols>> terms,
                                  const std::array<double, Vars>& v) noexcept
{
    std::array<double, Cols> sum{};
    for (const auto& term : terms) {
        double product = 1.0;
        for (std::size_t k = 0; k < Vars; ++k)
            for (int e = 0; e < term.power[k]; ++e)
                product *= v[k];
        for (std::size_t j = 0; j < Cols; ++j)
            sum[j] += term.c[j] * product;
    }
    return sum;
}

// A third-order stack without constant numerator term, from columns B1 B2 B3 A0 A1 A2 A3.
inline Analog3 StackFromColumns(const std::array<double, 7>& c) noexcept
{
    Analog3 p;
    p.B[1] = c[0], p.B[2] = c[1], p.B[3] = c[2];
    p.A[0] = c[3], p.A[1] = c[4], p.A[2] = c[5], p.A[3] = c[6];
    return p;
}

// A third-order stack given as terms in (bass, mid, treble), summed and digitised.
template <class Section, std::size_t Vars>
void LoadStack(Section& f, std::span<const StackTerm<Vars, 7>> terms, const std::array<double, Vars>& v,
               double fs) noexcept
{
    Load(f, StackFromColumns(SumTerms<Vars, 7>(terms, v)), fs);
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
