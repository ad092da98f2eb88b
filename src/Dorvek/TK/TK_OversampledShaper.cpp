#include "Dorvek/TK/TK_OversampledShaper.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::TK {

namespace {
// The transition band, as a fraction of the high rate about a quarter of it.
constexpr double kNarrow = 0.07; // 19 to 25.1 kHz at 88.2 kHz
constexpr double kWide = 0.1;    // 17.6 to 26.5 kHz
} // namespace

OversampledShaper::OversampledShaper(Transition transition) noexcept
{
    float coefficients[HalfBand::kCoefficients];
    Filter::DesignHalfBand(transition == Transition::kWide ? kWide : kNarrow, HalfBand::kCoefficients, coefficients);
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
        double most = 0.0;
        for (const Transition transition : {Transition::kNarrow, Transition::kWide}) {
            double sum = 0.0;
            for (int phase = 0; phase < 2; ++phase) {
                OversampledShaper shaper(transition);
                float high[2 * kLength] = {}, low[kLength];
                high[phase] = 1.0f;
                TrebleTaps taps;
                for (float& v : high)
                    v = taps.Next(v);
                shaper.down_.DownsampleBlock(high, low, kLength);
                for (float v : low)
                    sum += std::fabs(v);
            }
            most = std::max(most, sum);
        }
        return static_cast<float>(most);
    }();
    return gain;
}

} // namespace Vorn::Dorvek::TK
