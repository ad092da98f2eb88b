#include "Application/Sources/Player/Gui/PlayerTimeText.h"

#include <cmath>
#include <cstdio>

namespace PlayerTimeText {

std::string Of(double seconds)
{
    // Beyond a hundred thousand hours is no song's length either.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds >= 3.6e8)
        return kNoTime;
    const long s = static_cast<long>(seconds);
    char text[64];
    if (s < 3600)
        std::snprintf(text, sizeof text, "%02ld:%02ld", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 - 60 * (s / 3600), s % 60);
    return text;
}

} // namespace PlayerTimeText
