/*
 * Turns one photoresistance into four all-pass coefficients by way of each stage's time constant.
 */
#include "Dorvek/FX/TWMO/StompKit/PhotoAllPass.h"

namespace Vorn::Dorvek::FX::TWMO::StompKit {

void PhotoAllPassCoeffs(float resistance, float fs, float (&a)[kPhotoStages]) noexcept
{
    const float tau[kPhotoStages] = {
        (resistance + 2480.02f + 4700.0f) * 1.5e-8f,
        (resistance + 67.9561f + 4700.0f) * 2.2e-7f,
        (resistance + 67.9561f + 4700.0f) * 4.7e-7f,
        (resistance + 67.9561f + 4700.0f) * 4.7e-10f,
    };
    for (int s = 0; s < kPhotoStages; ++s) {
        const float k = 2.0f * fs * tau[s];
        // At k = 1 the coefficient is 0, a plain one-sample delay; larger k moves it towards −1.
        a[s] = (1.0f - k) / (1.0f + k);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
