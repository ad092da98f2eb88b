#pragma once
// The four first-order all-pass stages that the photocell phasers and the vibe share.
// Each stage is H(z) = (a + z⁻¹)/(1 + a·z⁻¹) with a = (1 − k)/(1 + k), k = 2·fs·τ, and
// τ the stage's RC time constant for a photoresistance R (ohms) in series with the
// stage's fixed resistors.

namespace Vorn::Dorvek::FX::TWMO::StompKit {

constexpr int kPhotoStages = 4;

// The all-pass coefficient a of each stage for resistance R at sample rate fs.
void PhotoAllPassCoeffs(float resistance, float fs, float (&a)[kPhotoStages]) noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
