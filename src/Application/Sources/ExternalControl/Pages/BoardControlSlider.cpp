/*
 * Turns a level into a row of equal bars and draws them inside an outline. The setters hold their
 * values to usable ranges, which lets barRects compute from them without further checks, and draw
 * fills what barRects returns.
 */
#include "Application/Sources/ExternalControl/Pages/BoardControlSlider.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {

const Color kBarColor = Color::white(0.83f);

} // namespace

BoardControlSlider::BoardControlSlider() { setBackgroundColor(Color::clear()); }

void BoardControlSlider::setNumSteps(int steps)
{
    // At least one step, as barRects divides by this number.
    numSteps_ = std::max(1, steps);
    setNeedsDisplay();
}

void BoardControlSlider::setValue(float value)
{
    value_ = value >= 0.0f && value <= 1.0f ? value : (value > 1.0f ? 1.0f : 0.0f);
    setNeedsDisplay();
}

std::vector<Rect> BoardControlSlider::barRects() const
{
    const float width = bounds().width() - 2, height = bounds().height() - 4;
    const float step = width / static_cast<float>(numSteps_);
    // The cast cuts the fraction off, so a bar shows only once it is full: 0.99 of 40 steps is
    // 39.6 and gives 39 bars.
    const int count = static_cast<int>(value_ * static_cast<float>(numSteps_));
    std::vector<Rect> bars;
    // Starts keep the exact step while widths are cut to whole points less a gap of 1: a box 202
    // wide with 40 steps has bars 4 wide at 2, 7, 12.
    for (int i = 0; i < count; ++i)
        bars.push_back({static_cast<float>(i) * step + 2, 2, std::floor(step) - 1, height});
    return bars;
}

void BoardControlSlider::draw(Canvas& canvas)
{
    Path outline;
    const Rect box = bounds();
    outline.addRect({0.5f, 0.5f, box.width() - 1, box.height() - 1});
    canvas.strokePath(outline, kBarColor, 1);
    for (const Rect& bar : barRects())
        canvas.fillRect(bar, kBarColor);
}
