/*
 * Draws the timeline's grid with two pools of reusable line views, one for bars and one for
 * subdivisions. A change of zoom or scroll is stored by the setters and shows only once
 * updateLines runs. That pass computes positions in content coordinates, subtracts the scroll
 * offset to get view coordinates, and parks the lines it did not need.
 */
#include "Application/Sources/Daw/Gui/TimeLine/GridView.h"

#include "Application/Sources/Daw/Gui/TimeLine/BarMeasure.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineColors.h"

#include <algorithm>
#include <cmath>

using Platform::UI::Rect;

namespace {

// Subdivisions per bar for a bar width of at least 80 points.
int subdivisions(float barWidth)
{
    if (barWidth >= 160)
        return 16;
    return barWidth >= 120 ? 8 : 4;
}

} // namespace

std::shared_ptr<GridView> GridView::make(TimeLineManager& manager, const Rect& frame)
{
    auto grid = std::make_shared<GridView>(manager);
    grid->setFrame(frame);
    // Must run before the colour setters and updateLines, which use both pools without a null
    // check.
    grid->build();
    return grid;
}

GridView::GridView(TimeLineManager& manager)
    : manager_(manager), linesColor_(TimeLineColors::lines()), subLinesColor_(TimeLineColors::subLines())
{
    setBackgroundColor(Platform::UI::Color::clear());
    setUserInteractionEnabled(false);
}

void GridView::build()
{
    bars_ = std::make_unique<TickLines>(*this, kBarLines, linesColor_);
    subs_ = std::make_unique<TickLines>(*this, kSubLines, subLinesColor_);
}

void GridView::setLinesColor(Platform::UI::Color color)
{
    linesColor_ = color;
    bars_->setColor(color);
}

void GridView::setSubLinesColor(Platform::UI::Color color)
{
    subLinesColor_ = color;
    subs_->setColor(color);
}

void GridView::updateLines()
{
    // With another type the lines stay where the last pass put them.
    if (gridType_ != 1)
        return;
    const float width = bounds().size.width;
    const float height = bounds().size.height;
    const float right = visibleX_ + width;
    const BarMeasure m = BarMeasure::of(manager_, visibleWidth_);
    const int first = m.firstVisibleStep(visibleX_);

    bars_->begin();
    for (int j = first; j < m.bars && !bars_->isFull(); ++j) {
        const float start = m.stepStart(j);
        if (start > right)
            break;
        // A bar starting left of the view gets no line, but the loop goes on because later bars
        // may be visible.
        if (start >= visibleX_)
            bars_->place(Rect(static_cast<float>(j) * m.barWidth * m.factor - visibleX_, 0, 1, height));
    }
    bars_->parkRest(height);

    subs_->begin();
    // begin and parkRest stand outside this test, so narrower bars place no subdivision and the
    // old ones are parked.
    if (m.barWidth >= 80) {
        const int d = subdivisions(m.barWidth);
        // A 120-point bar is cut into 8 parts of 15 points.
        const float sub = m.barWidth / static_cast<float>(d);
        for (int j = first; j < m.bars && !subs_->isFull(); ++j) {
            const float barStart = m.factor * m.barWidth * static_cast<float>(j);
            // Starts at 1 because part 0 coincides with the bar's own line.
            for (int k = 1; k < d; ++k) {
                const float at = barStart + static_cast<float>(k) * sub;
                if (visibleX_ < at && at < right)
                    subs_->place(Rect(at - visibleX_, 0, 1, height));
            }
            if (m.stepStart(j) > right)
                break;
        }
    }
    subs_->parkRest(height);
}
