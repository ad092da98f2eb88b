/*
 * Formats a slider position as a signed level: 0.8 gives 24 - 15 = 9, shown as +9; non-finite
 * input gives 0.
 */
#include "Application/Sources/Setup/SetupLevelLabel.h"

#include "MTK/Nxux/LocaleFreeNumbers.h"

#include <cmath>

std::string setupLevelLabel(float position)
{
    const float decibels = position * 30.0f - 15.0f;
    // Position 0.52 gives about 0.6, which the format below would round to +1 without this test.
    if (!std::isfinite(decibels) || std::trunc(decibels) == 0.0f)
        return "0";
    return Nxux::FormatNumber("%+1.0f", static_cast<double>(decibels));
}
