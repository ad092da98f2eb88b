/*
 * Each design function lets a toolkit designer fill local coefficient arrays and hands them to
 * LoadZ, which passes them to the section's SetCoeffsZ. The array sizes pick the LoadZ overload,
 * so first-order designs reach the three-argument form and second-order ones the five-argument
 * form. Nothing is kept here between calls.
 */
#pragma once
// One-call designs for the amp models: run a toolkit designer and load its coefficients
// into a section (plain or four-lane; both share the SetCoeffsZ argument lists).

#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

// Taking the arrays by reference keeps their sizes in the type, so a mismatched pair of b and a
// fails to compile.
template <class Section>
void LoadZ(Section& f, const float (&b)[2], const float (&a)[1]) noexcept
{
    f.SetCoeffsZ(b[0], b[1], a[0]);
}

template <class Section>
void LoadZ(Section& f, const float (&b)[3], const float (&a)[2]) noexcept
{
    f.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

template <class Section>
void DesignPeaking(Section& f, float gain, float dB, float fc, float q, float fs) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJPeaking(b, a, gain, dB, fc, q, fs);
    LoadZ(f, b, a);
}

// The fifth argument is a slope where DesignPeaking takes a q; both are floats, so a mix-up still
// compiles.
template <class Section>
void DesignLowShelf(Section& f, float gain, float dB, float fc, float slope, float fs) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJLowShelving(b, a, gain, dB, fc, slope, fs);
    LoadZ(f, b, a);
}

template <class Section>
void DesignHighShelf(Section& f, float gain, float dB, float fc, float slope, float fs) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJHighShelving(b, a, gain, dB, fc, slope, fs);
    LoadZ(f, b, a);
}

template <class Section>
void DesignHighPass2(Section& f, float gain, float fc, float q, float fs) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJHighPass(b, a, gain, fc, q, fs);
    LoadZ(f, b, a);
}

template <class Section>
void DesignLowPass2(Section& f, float gain, float fc, float q, float fs) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeRBJLowPass(b, a, gain, fc, q, fs);
    LoadZ(f, b, a);
}

// First order, hence no q and a single feedback coefficient, unlike DesignHighPass2.
template <class Section>
void DesignHighPass1(Section& f, float gain, float fc, float fs) noexcept
{
    float b[2], a[1];
    TK::Filter::MakeAnalogHighPass(b, a, gain, fc, fs);
    LoadZ(f, b, a);
}

template <class Section>
void DesignLowPass1(Section& f, float gain, float fc, float fs) noexcept
{
    float b[2], a[1];
    TK::Filter::MakeAnalogLowPass(b, a, gain, fc, fs);
    LoadZ(f, b, a);
}

// First-order counterpart of DesignHighShelf, so it takes no slope.
template <class Section>
void DesignHighShelfMitra(Section& f, float gain, float dB, float fc, float fs) noexcept
{
    float b[2], a[1];
    TK::Filter::MakeAnalogShelfHighMitra(b, a, gain, dB, fc, fs);
    LoadZ(f, b, a);
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
