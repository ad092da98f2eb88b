/*
 * Keeps a centred circle, sized as a fraction of the view's width, and offers it as the clip path
 * for the content.
 */
#include "Application/Sources/Recorder/CircleCropView.h"

#include <cmath>

CircleCropView::CircleCropView() { applyDiameter(1.0f); }

void CircleCropView::applyDiameter(float fraction)
{
    // The test is against the stored value, so small steps add up: from 0.5, 0.505 is ignored but
    // 0.52 is taken.
    if (!std::isfinite(fraction) || std::fabs(currentDiameter_ - fraction) < 0.01f)
        return;
    currentDiameter_ = fraction < 0 ? 0 : fraction;
    setNeedsDisplay();
}

Platform::UI::Rect CircleCropView::circle() const
{
    const auto b = bounds();
    const float d = currentDiameter_ * frame().width();
    return {b.midX() - d / 2, b.midY() - d / 2, d, d};
}

std::optional<Platform::UI::Path> CircleCropView::contentClipPath() const
{
    Platform::UI::Path mask;
    mask.addEllipse(circle());
    return mask;
}
