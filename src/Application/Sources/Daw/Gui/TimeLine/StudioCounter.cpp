/*
 * Splits a transport position into the digits of a six-wheel counter. A call first sets each
 * wheel's x from the table of the chosen mode, then divides either whole seconds or beats into
 * digits. Nothing is kept between calls.
 */
#include "Application/Sources/Daw/Gui/TimeLine/StudioCounter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<float, 6> kBarsX = {85, 73, 56, 26, 12, -2};
constexpr std::array<float, 6> kSecondsX = {87, 73, 50, 36, 12, -2};

// The largest counter value: 999 bars or 99 hours are far beyond any project.
constexpr double kLargest = 1e9;

// The limit is applied before the cast, because casting a double beyond the integer's range is
// undefined. NaN, infinities and negatives give 0.
std::int64_t wholeNonNegative(double value)
{
    if (!std::isfinite(value) || value < 0)
        return 0;
    return static_cast<std::int64_t>(std::min(value, kLargest));
}

} // namespace

StudioCounterWheels studioCounterWheels(bool inSeconds, double beats, std::int64_t frames, double sampleRate)
{
    StudioCounterWheels wheels;
    const auto& xs = inSeconds ? kSecondsX : kBarsX;
    for (std::size_t i = 0; i < wheels.size(); ++i)
        wheels[i].x = xs[i];
    if (inSeconds) {
        const auto t = sampleRate > 0 ? wholeNonNegative(static_cast<double>(frames) / sampleRate) : 0;
        // 3725 seconds gives 5, 0, 2, 0, 1, 0 from wheel 0 up, which reads 01:02:05.
        const std::array<std::int64_t, 6> values = {t % 10,        (t / 10) % 6,    (t / 60) % 10,
                                                    (t / 600) % 6, (t / 3600) % 10, (t / 36000) % 10};
        for (std::size_t i = 0; i < wheels.size(); ++i)
            wheels[i].value = static_cast<int>(values[i]);
        return wheels;
    }
    const double p = std::isfinite(beats) && beats > 0 ? std::min(beats, kLargest) : 0;
    const auto a = static_cast<std::int64_t>(p);
    // At beat 5.5 the fraction gives sixteenth 3, and a = 5 gives beat 2 of bar 2.
    wheels[0].value = static_cast<int>((p - static_cast<double>(a)) * 4) + 1;
    wheels[1].hidden = true;
    wheels[2].value = static_cast<int>(a % 4 + 1);
    wheels[3].value = static_cast<int>((a / 4 + 1) % 10);
    // The bar is a / 4 + 1, so its tens are (a + 4) / 40: beat 36 opens bar 10 and gives 1.
    wheels[4].value = static_cast<int>(((a + 4) / 40) % 10);
    wheels[5].value = static_cast<int>(((a + 4) / 400) % 10);
    return wheels;
}
