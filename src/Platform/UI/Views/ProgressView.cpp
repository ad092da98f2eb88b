/*
 * Holds a progress fraction and two colours and paints them as two rectangles, the track first and
 * the filled part over it. Layout keys go through the same setters as code does, so a loaded value
 * is limited in the same way and asks for a redraw.
 */
#include "Platform/UI/Views/ProgressView.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

std::shared_ptr<ProgressView> ProgressView::make(const Rect& frame)
{
    auto view = std::make_shared<ProgressView>();
    view->setFrame(frame);
    return view;
}

void ProgressView::setProgress(float progress)
{
    // NaN is tested first because clamp would let it through, and the fill's width would then be
    // NaN.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void ProgressView::setProgressTintColor(Color color)
{
    tint_ = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(Color color)
{
    track_ = color;
    setNeedsDisplay();
}

bool ProgressView::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key == "progress")
        setProgress(value.number());
    else if (key == "progressTintColor")
        setProgressTintColor(value.color());
    else if (key == "trackTintColor")
        setTrackTintColor(value.color());
    else
        return View::applyLayoutProperty(key, value);
    return true;
}

void ProgressView::draw(Canvas& canvas)
{
    View::draw(canvas);
    canvas.fillRect(bounds(), track_);
    // At progress 0.25 a bar 200 wide gets a fill 50 wide.
    canvas.fillRect(Rect(bounds().origin, Size{bounds().size.width * progress_, bounds().size.height}), tint_);
}

} // namespace Platform::UI
