/*
 * Works out how wide a bar is at the current zoom and how many bars to group into one step, so
 * that labels and lines do not crowd. of() fills the measure from the project's length and tempo,
 * and firstVisibleStep uses it to skip steps scrolled out of view.
 */
#include "Application/Sources/Daw/Gui/TimeLine/BarMeasure.h"

#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

BarMeasure BarMeasure::of(const TimeLineManager& manager, float contentWidth)
{
    BarMeasure m;
    m.beats = manager.projectDuration() * manager.bpm() / 60.0f;
    // Written as negated comparisons so that NaN fails too and yields the empty measure.
    if (!(m.beats > 0.0f) || !std::isfinite(m.beats) || !(contentWidth > 0.0f) || !std::isfinite(contentWidth))
        return {};
    m.barWidth = contentWidth / m.beats * 4.0f;
    m.factor = getBarWidthScaleFactor(m.barWidth);
    const float steps = std::trunc(m.beats / m.factor);
    m.bars = steps < static_cast<float>(std::numeric_limits<int>::max()) ? static_cast<int>(steps) : 0;
    return m;
}

float BarMeasure::getBarWidthScaleFactor(float barWidth)
{
    static constexpr std::array<std::pair<float, float>, 8> kBelow = {
        {{0.3f, 256}, {0.5f, 128}, {1, 64}, {2, 32}, {5, 16}, {10, 8}, {20, 4}, {40, 2}}};
    for (const auto& [limit, factor] : kBelow)
        if (barWidth < limit)
            return factor;
    return 1;
}

int BarMeasure::firstVisibleStep(float visibleX) const
{
    const float span = barWidth * static_cast<float>(wholeFactor());
    if (!(span > 0.0f) || !(visibleX > 0.0f))
        return 0;
    // Starts one step early: at offset 500 with a span of 100 it returns 4.
    const float step = std::floor(visibleX / span) - 1.0f;
    return step < static_cast<float>(bars) ? std::max(0, static_cast<int>(step)) : bars;
}
