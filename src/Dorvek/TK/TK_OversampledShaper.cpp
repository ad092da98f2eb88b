#include "Dorvek/TK/TK_OversampledShaper.h"

#include <cmath>

namespace Vorn::Dorvek::TK {

namespace {
// The transition band, as a fraction of the high rate either side of a quarter of it.
constexpr double kTransition = 0.07; // 19 to 25.1 kHz at 88.2 kHz
} // namespace

OversampledShaper::OversampledShaper() noexcept
{
    float coefficients[HalfBand::kCoefficients];
    Filter::DesignHalfBand(kTransition, HalfBand::kCoefficients, coefficients);
    up_.SetCoefficients(coefficients);
    down_.SetCoefficients(coefficients);
}

float OversampledShaper::RingGain() noexcept
{
    // An impulse at either phase of the high rate through the three taps and the way down:
    // together the two responses hold every tap of the impulse response once. It has died
    // away far below float precision within a few hundred samples.
    static const float gain = [] {
        constexpr int kLength = 1024;
        double sum = 0.0;
        for (int phase = 0; phase < 2; ++phase) {
            OversampledShaper shaper;
            float high[2 * kLength] = {}, low[kLength];
            high[phase] = 1.0f;
            TrebleTaps taps;
            for (float& v : high)
                v = taps.Next(v);
            shaper.down_.DownsampleBlock(high, low, kLength);
            for (float v : low)
                sum += std::fabs(v);
        }
        return static_cast<float>(sum);
    }();
    return gain;
}

} // namespace Vorn::Dorvek::TK
