/*
 * Refreshes a panel of readouts from a repeating timer, and moves the panel's view with the
 * finger. The refresh writes constant zeros, and the level rows are touched only while a top value
 * is chosen.
 */
#include "MTK/Nxux/Widgets/FloatingCPUMeters.h"

#include "MTK/Nxux/Widgets/UXLevel.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Touch.h"

#include <cstdio>

using namespace Platform::UI;

void FloatingCPUMeters::viewDidLoad()
{
    refresh_.start(0.1, true, [this] { performanceDisplay(); });
}

void FloatingCPUMeters::performanceDisplay()
{
    if (topValue_ > 0) {
        // A top value of 50000 is shown as 5000.
        if (labelTop)
            labelTop->setText(std::to_string(topValue_ / 10));
        for (const auto& label : {labelMin, labelAvg, labelMax})
            if (label)
                label->setText("0");
        for (const auto& level : {levelMin, levelAvg, levelMax})
            if (level)
                level->setValue(0);
    }
    if (comments) {
        char text[64];
        std::snprintf(text, sizeof text, "Callbacks total %d  per second %2.2f", 0, 0.0);
        comments->setText(text);
    }
}

void FloatingCPUMeters::resetTop()
{
    // Repeated calls give 50000, 100000, 0 and then 50000 again.
    topMode_ = (topMode_ + 1) % 3;
    static constexpr int tops[] = {0, 50000, 100000};
    topValue_ = tops[topMode_];
}

void FloatingCPUView::touchesBegan(const Touches& touches)
{
    if (touches.empty() || !superview())
        return;
    // Both points are in the superview's coordinates, which stay still while this view moves.
    centerAtFirst_ = {frame().midX(), frame().midY()};
    touchAtFirst_ = touches.front()->locationInView(superview().get());
}

void FloatingCPUView::touchesMoved(const Touches& touches)
{
    if (touches.empty() || !superview())
        return;
    const Point at = touches.front()->locationInView(superview().get());
    const Rect f = frame();
    // Measured from the start of the drag, so rounding does not build up: centre 100, touch from
    // 120 to 150, gives 130.
    const Point centre{centerAtFirst_.x + at.x - touchAtFirst_.x, centerAtFirst_.y + at.y - touchAtFirst_.y};
    setFrame(Rect(centre.x - f.width() / 2, centre.y - f.height() / 2, f.width(), f.height()));
}
