/*
 * Draws a fade as a half-transparent triangle hanging from the top edge, with its slope stroked.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ClipFade.h"

#include "Platform/UI/Drawing/Canvas.h"

using namespace Platform::UI;

ClipFade::ClipFade(Type type) : type_(type)
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
}

void ClipFade::draw(Canvas& canvas)
{
    const float w = bounds().width(), h = bounds().height();
    if (w <= 0 || h <= 0)
        return;
    // The low corner is where the fade is silent: bottom left for a fade-in, bottom right for a
    // fade-out.
    const Point low = type_ == kFadeIn ? Point{0, h} : Point{w, h};
    Path shade;
    shade.moveTo({0, 0});
    shade.lineTo({w, 0});
    shade.lineTo(low);
    shade.close();
    const auto grey = Color::white(2.0f / 3);
    canvas.fillPath(shade, grey.withAlpha(0.5f));
    Path slope;
    slope.moveTo(type_ == kFadeIn ? Point{w, 0} : Point{0, 0});
    slope.lineTo(low);
    canvas.strokePath(slope, grey, 1);
}
