#include "Dorvek/TK/TK_OversampledShaper.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::TK {

namespace {
// The transition band, as a fraction of the high rate about a quarter of it.
constexpr double kNarrow = 0.07; // 19 to 25.1 kHz at 88.2 kHz
constexpr double kWide = 0.1;    // 17.6 to 26.5 kHz
constexpr double kDeep = 0.045;  // 20 to 24 kHz, with four sections or six
// Between twice and four times the rate the images of the audible band lie above 66 kHz:
// 33 to 55 kHz at 176.4 kHz, 59 dB down above it.
constexpr double kInner = 0.125;
} // namespace

OversampledShaper::OversampledShaper(Setting setting) noexcept
    : wide_(setting.transition == Transition::kWide), fourTimes_(setting.rate == Rate::kFourTimes),
      deep_(setting.rejection == Rejection::kDeep), deeper_(setting.rejection == Rejection::kDeeper)
{
    const double band = wide_ ? kWide : kNarrow;
    float coefficients[DeeperHalfBand::kCoefficients];
    Filter::DesignHalfBand(band, HalfBand::kCoefficients, coefficients);
    up_.SetCoefficients(coefficients);
    down_.SetCoefficients(coefficients);
    Filter::DesignHalfBand(wide_ ? kWide : kDeep, DeepHalfBand::kCoefficients, coefficients);
    deepUp_.SetCoefficients(coefficients);
    deepDown_.SetCoefficients(coefficients);
    Filter::DesignHalfBand(wide_ ? kWide : kDeep, DeeperHalfBand::kCoefficients, coefficients);
    deeperUp_.SetCoefficients(coefficients);
    deeperDown_.SetCoefficients(coefficients);
    Filter::DesignHalfBand(kInner, HalfBand::kCoefficients, coefficients);
    innerUp_.SetCoefficients(coefficients);
    innerDown_.SetCoefficients(coefficients);
}

float OversampledShaper::RingGainAsSet() const noexcept
{
    // An impulse at each phase of the high rate through the three taps and the way down:
    // together the responses hold every tap of the impulse response once. It has died away
    // far below float precision within a few hundred samples.
    constexpr int kLength = 1024;
    const int factor = fourTimes_ ? 4 : 2;
    double sum = 0.0;
    for (int phase = 0; phase < factor; ++phase) {
        OversampledShaper shaper = *this;
        shaper.innerDown_.Reset();
        shaper.down_.Reset();
        shaper.deepDown_.Reset();
        shaper.deeperDown_.Reset();
        float high[4 * kLength] = {}, middle[2 * kLength], low[kLength];
        high[phase] = 1.0f;
        TrebleTaps taps;
        for (int i = 0; i < factor * kLength; ++i)
            high[i] = taps.Next(high[i], fourTimes_);
        const float* last = high;
        if (fourTimes_) {
            shaper.innerDown_.DownsampleBlock(high, middle, 2 * kLength);
            last = middle;
        }
        if (deeper_)
            shaper.deeperDown_.DownsampleBlock(last, low, kLength);
        else if (deep_)
            shaper.deepDown_.DownsampleBlock(last, low, kLength);
        else
            shaper.down_.DownsampleBlock(last, low, kLength);
        for (float v : low)
            sum += std::fabs(v);
    }
    return static_cast<float>(sum);
}

float OversampledShaper::RingGain() noexcept
{
    static const float gain = [] {
        float most = 0.0f;
        for (const Transition transition : {Transition::kNarrow, Transition::kWide})
            for (const Rate rate : {Rate::kTwice, Rate::kFourTimes})
                for (const Rejection rejection : {Rejection::kUsual, Rejection::kDeep, Rejection::kDeeper})
                    most = std::max(most, OversampledShaper({transition, rate, rejection}).RingGainAsSet());
        return most;
    }();
    return gain;
}

} // namespace Vorn::Dorvek::TK
