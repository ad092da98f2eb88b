#include "Application/Sources/Daw/Gui/ChannelStrip/FlapView.h"

#include "Platform/UI/Drawing/Canvas.h"

using Platform::UI::Color;
using Platform::UI::Point;

std::shared_ptr<FlapView> FlapView::make(const Platform::UI::Rect& frame)
{
    auto flap = std::make_shared<FlapView>();
    flap->setFrame(frame);
    return flap;
}

FlapView::FlapView()
{
    setBackgroundColor(Color::clear());
    setClipsToBounds(false);
}

void FlapView::draw(Platform::UI::Canvas& canvas)
{
    const auto b = bounds();
    const float x = b.minX(), y = b.minY(), w = b.width(), h = b.height(), r = kCornerRadius;
    // A quarter circle as one cubic: the control points sit this share of the radius along
    // the tangents.
    const float k = 0.5523f * r;
    Platform::UI::Path tab;
    tab.moveTo({x, y});
    tab.lineTo({x + w - r, y});
    tab.cubicTo({x + w - r + k, y}, {x + w, y + r - k}, {x + w, y + r});
    tab.lineTo({x + w, y + h - r});
    tab.cubicTo({x + w, y + h - r + k}, {x + w - r + k, y + h}, {x + w - r, y + h});
    tab.lineTo({x, y + h});
    tab.close();
    canvas.fillPath(tab, Color::white(0), Platform::UI::Shadow{{0, 0}, kShadowBlur, Color::white(0, kShadowOpacity)});

    Platform::UI::Path grips;
    for (const float gx : kGripX) {
        // On the pixel's centre, so each line covers one whole column.
        grips.moveTo({x + gx + 0.5f, y + kGripInset});
        grips.lineTo({x + gx + 0.5f, y + h - kGripInset});
    }
    canvas.strokePath(grips, Color::white(0.5f, kGripAlpha), 1);
}
