#pragma once
// The two tempo wheels every tempo picker shows: whole beats per minute from 55 to 240, and
// tenths. One rule turns a tempo into their rows.

#include <algorithm>
#include <cmath>
#include <utility>

namespace TempoPickerRows {

inline constexpr int kMinBpm = 55, kWholeRows = 186, kTenthRows = 10;
inline constexpr float kFallbackBpm = 120.0f;

// The rows for a tempo; a tempo outside the wheels shows at the nearer end, one that is not a
// number at 120.0. Tenths are counted after a thousandth is added: 99.7 is held as 99.6999…
// and must reopen on 7 tenths, while 87.25 still drops its hundredths.
inline std::pair<int, int> rowsForBpm(float bpm)
{
    const double tenths = std::isfinite(bpm) ? std::trunc(static_cast<double>(bpm) * 10.0 + 0.001)
                                             : static_cast<double>(kFallbackBpm) * 10.0;
    const int n = static_cast<int>(std::clamp(tenths, kMinBpm * 10.0, (kMinBpm + kWholeRows - 1) * 10.0 + 9.0));
    return {n / 10 - kMinBpm, n % 10};
}

// The tempo two rows stand for.
inline float bpmForRows(int whole, int tenth)
{
    return static_cast<float>(whole + kMinBpm) + static_cast<float>(tenth) / 10.0f;
}

} // namespace TempoPickerRows
