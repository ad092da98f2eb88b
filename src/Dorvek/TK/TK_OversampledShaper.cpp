#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::TK {

namespace {
// Transition bands, as fractions of each stage's high rate either side of a quarter of it.
constexpr double kFirstTransition = 0.07; // 19 to 25.1 kHz at 88.2 kHz
constexpr double kSecondTransition = 0.3; // 17.6 to 70.6 kHz at 176.4 kHz
} // namespace

OversampledShaper::OversampledShaper() noexcept
{
    float first[First::kCoefficients];
    Filter::DesignHalfBand(kFirstTransition, First::kCoefficients, first);
    up1_.SetCoefficients(first);
    down1_.SetCoefficients(first);
    float second[Second::kCoefficients];
    Filter::DesignHalfBand(kSecondTransition, Second::kCoefficients, second);
    up2_.SetCoefficients(second);
    down2_.SetCoefficients(second);
}

} // namespace Vorn::Dorvek::TK
