#pragma once
// Visits a model's filter sections, listed once by the model as a tuple of references:
//
//     auto Sections() noexcept { return std::tie(preFilter_, toneStack_, gainStages_, reverb_); }
//     void Amp::Reset() { AmpCommon::ResetAll(Sections()); }
//
// An entry may be a section, an array of sections (std::array or built-in), or a part that
// lists sections of its own through a Sections() member (a channel of a two-channel amp);
// arrays and parts are visited element by element, in the order listed.

#include <array>
#include <cstddef>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

template <class T>
concept ListsSections = requires(T& part)
{
    part.Sections();
};

template <class F, class T>
void VisitSection(F& f, T& section);

template <class F, class T, std::size_t N>
void VisitSection(F& f, std::array<T, N>& sections)
{
    for (T& section : sections)
        VisitSection(f, section);
}

template <class F, class T, std::size_t N>
void VisitSection(F& f, T (&sections)[N])
{
    for (T& section : sections)
        VisitSection(f, section);
}

template <class F, class T>
void VisitSection(F& f, T& section)
{
    if constexpr (ListsSections<T>)
        std::apply([&f](auto&... inner) { (VisitSection(f, inner), ...); }, section.Sections());
    else
        f(section);
}

template <class Tuple, class F>
void ForEachSection(Tuple&& sections, F f)
{
    std::apply([&f](auto&... each) { (VisitSection(f, each), ...); }, sections);
}

template <class Tuple>
void InitializeAll(Tuple&& sections)
{
    ForEachSection(sections, [](auto& s) { s.Initialize(); });
}

template <class Tuple>
void DeinitializeAll(Tuple&& sections)
{
    ForEachSection(sections, [](auto& s) { s.Deinitialize(); });
}

template <class Tuple>
void ResetAll(Tuple&& sections)
{
    ForEachSection(sections, [](auto& s) { s.Reset(); });
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
