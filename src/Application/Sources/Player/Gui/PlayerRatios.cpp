/*
 * Maps a cursor position to a ratio and back in two straight pieces, and prints a ratio.
 */
#include "Application/Sources/Player/Gui/PlayerRatios.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace PlayerRatios {

double RatioOfCursor(double position)
{
    const double p = std::clamp(position, 0.0, 1.0);
    // 0.25 gives 0.75 and 0.75 gives 1.5.
    return p < 0.5 ? p + 0.5 : 2.0 * p;
}

double CursorOfRatio(double ratio)
{
    // Written as a negation so that NaN also gives 0.
    if (!(ratio >= 0.5))
        return 0.0;
    return ratio <= 1.0 ? ratio - 0.5 : std::min(ratio / 2.0, 1.0);
}

std::string SpeedLabel(double ratio)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), ratio, std::chars_format::fixed, 1).ptr;
    return std::string(text.data(), end) + "x";
}

} // namespace PlayerRatios
