#pragma once
// The amp's circuit tables: the pre-amp and power-amp curves, the fixed filter runs of
// each mode and the tone-stack terms.

#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr {

// One fixed section by its shape: gain in dB, corner in Hz, pre-warped where kPW says so.
using Shape = SectionDesign::Shape;
constexpr SectionDesign LP(float g, float hz, bool pw = false) { return {Shape::LowPass, g, 0.0f, hz, 0.0f, pw}; }
constexpr SectionDesign HP(float g, float hz) { return {Shape::HighPass, g, 0.0f, hz, 0.0f, false}; }
constexpr SectionDesign LS(float g, float dB, float hz, float s) { return {Shape::LowShelf, g, dB, hz, s, false}; }
constexpr SectionDesign HS(float g, float dB, float hz, float s, bool pw = false)
{
    return {Shape::HighShelf, g, dB, hz, s, pw};
}
constexpr SectionDesign PK(float dB, float hz, float q, bool pw = false) { return {Shape::Peak, 0.0f, dB, hz, q, pw}; }
constexpr SectionDesign MLS(float dB, float hz) { return {Shape::MitraLowShelf, 0.0f, dB, hz, 0.0f, false}; }
constexpr SectionDesign MHS(float dB, float hz) { return {Shape::MitraHighShelf, 0.0f, dB, hz, 0.0f, false}; }
constexpr bool kPW = true;

namespace PreAmpClippers {
constexpr unsigned kTriodePoints = 1601;
constexpr float kTriodeMin = -1.106696f, kTriodeMax = 1.844493f;
extern const std::array<float, kTriodePoints> gcClip12AX7Table;
constexpr unsigned kStage2Points = 1001;
extern const std::array<float, kStage2Points> gcClip2Table;
} // namespace PreAmpClippers

namespace VOutClipper {
constexpr unsigned kPoints = 1001;
constexpr float kRange = 3.0f;
constexpr float kSaturation = 28.7652f;
extern const AmpCommon::Anchor kHalf[6];
extern const std::array<float, kPoints> pTable5;
} // namespace VOutClipper

// The fixed filter runs of each channel and mode.
extern const std::array<SectionDesign, 1> kCleanShelf;
extern const std::array<SectionDesign, 4> kClean1Pre;
extern const std::array<SectionDesign, 4> kClean1Mid;
extern const std::array<SectionDesign, 2> kClean1Post;
extern const std::array<SectionDesign, 4> kClean0Pre;
extern const std::array<SectionDesign, 2> kClean0Post;
extern const std::array<SectionDesign, 4> kLeadShared;
extern const std::array<SectionDesign, 2> kLead1Mid;
extern const std::array<SectionDesign, 5> kLead1Post;
extern const std::array<SectionDesign, 1> kLead0Mid;
extern const std::array<SectionDesign, 4> kLead0Post;

// Columns B1 B2 B3 A0 A1 A2 A3 of the two tone stacks.
using Term = AmpCommon::StackTerm<4, 7>;
extern const Term kPlainStack[23];
extern const Term kContourStack[23];

} // namespace Vorn::Dorvek::FX::TWMO::EnglDunmarr
