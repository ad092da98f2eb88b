/*
 * Draws a translucent white triangle scaled to the bounds, with its tip at the middle of the left
 * edge and its base along the whole right edge.
 */
#include "Application/Sources/Pitchwise/TunerPlayhead.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

using namespace Platform::UI;

TunerPlayhead::TunerPlayhead()
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
}

void TunerPlayhead::draw(Canvas& canvas)
{
    const float w = bounds().width(), h = bounds().height();
    Path path;
    path.moveTo({0, h / 2});
    path.lineTo({w, 0});
    path.lineTo({w, h});
    path.close();
    canvas.fillPath(path, Color::white(1, 0.3f));
    canvas.strokePath(path, Color::white(1, 0.3f), 1);
}
