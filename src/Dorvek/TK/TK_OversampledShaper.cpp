#include "Dorvek/TK/TK_OversampledShaper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Vorn::Dorvek::TK {

namespace {
// The transition band, as a fraction of the high rate about a quarter of it.
constexpr double kNarrow = 0.07; // 19 to 25.1 kHz at 88.2 kHz
constexpr double kWide = 0.1;    // 17.6 to 26.5 kHz
constexpr double kDeep = 0.045;  // 20 to 24 kHz, with four sections (or five)
// Between twice and four times the rate the images of the audible band lie above 66 kHz:
// 33 to 55 kHz at 176.4 kHz, 59 dB down above it.
constexpr double kInner = 0.125;
// Between four and eight times the rate they lie above 330 kHz, and what the shaper makes
// between 88 and 132 kHz folds at the halving to 44 to 88 kHz, where the inner way down takes
// it: 44 to 132 kHz at 352.8 kHz. Three sections: with two, what they let through still
// swung the fold-back of a chain of flat-out stages by several decibels.
constexpr double kTop = 0.25;
} // namespace

OversampledShaper::OversampledShaper(Setting setting) noexcept
    : wide_(setting.transition == Transition::kWide),
      factor_(setting.rate == Rate::kTwice ? 2 : (setting.rate == Rate::kFourTimes ? 4 : 8)),
      rejection_(setting.rejection)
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
    Filter::DesignHalfBand(kTop, TopHalfBand::kCoefficients, coefficients);
    topUp_.SetCoefficients(coefficients);
    topDown_.SetCoefficients(coefficients);
}

float OversampledShaper::RingGainAsSet() const noexcept
{
    // An impulse at each phase of the high rate through the three taps and the way down:
    // together the responses hold every tap of the impulse response once. It has died away
    // far below float precision within a few hundred samples.
    constexpr int kLength = 1024;
    const int factor = factor_;
    double sum = 0.0;
    for (int phase = 0; phase < factor; ++phase) {
        OversampledShaper shaper = *this;
        shaper.topDown_.Reset();
        shaper.innerDown_.Reset();
        shaper.down_.Reset();
        shaper.deepDown_.Reset();
        shaper.deeperDown_.Reset();
        std::vector<float> high(8 * kLength), quarter(4 * kLength), middle(2 * kLength), low(kLength);
        high[static_cast<std::size_t>(phase)] = 1.0f;
        TrebleTaps taps;
        for (std::size_t i = 0; i < static_cast<std::size_t>(factor * kLength); ++i)
            high[i] = taps.Next(high[i], factor > 2);
        const float* last = high.data();
        if (factor == 8) {
            shaper.topDown_.DownsampleBlock(last, quarter.data(), 4 * kLength);
            last = quarter.data();
        }
        if (factor > 2) {
            shaper.innerDown_.DownsampleBlock(last, middle.data(), 2 * kLength);
            last = middle.data();
        }
        if (rejection_ == Rejection::kDeeper)
            shaper.deeperDown_.DownsampleBlock(last, low.data(), kLength);
        else if (rejection_ == Rejection::kDeep)
            shaper.deepDown_.DownsampleBlock(last, low.data(), kLength);
        else
            shaper.down_.DownsampleBlock(last, low.data(), kLength);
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
            for (const Rate rate : {Rate::kTwice, Rate::kFourTimes, Rate::kEightTimes})
                for (const Rejection rejection : {Rejection::kUsual, Rejection::kDeep, Rejection::kDeeper})
                    most = std::max(most, OversampledShaper({transition, rate, rejection}).RingGainAsSet());
        return most;
    }();
    return gain;
}

} // namespace Vorn::Dorvek::TK
