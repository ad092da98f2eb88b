/*
 * Fills a triangle spanning the whole bounds in a colour chosen by the current mode. The setters
 * store mode and direction and ask for a redraw; draw then reads both, taking the colour from
 * drawColor. A new triangle starts in the off mode.
 */
#include "Application/Sources/Pitchwise/TunerTriangle.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

using namespace Platform::UI;

std::shared_ptr<TunerTriangle> TunerTriangle::make(const Rect& frame, bool pointsToLeft)
{
    auto triangle = std::make_shared<TunerTriangle>();
    triangle->setFrame(frame);
    triangle->setPointsToLeft(pointsToLeft);
    return triangle;
}

TunerTriangle::TunerTriangle()
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
}

Color TunerTriangle::drawColor() const
{
    switch (mode_) {
    case Mode::Green: return Color::rgba(25 / 255.0f, 149 / 255.0f, 27 / 255.0f, 0.6f);
    case Mode::Red: return Color::rgba(209 / 255.0f, 9 / 255.0f, 21 / 255.0f, 0.6f);
    case Mode::Off: break;
    }
    // Off breaks out of the switch to reach this faint white.
    return Color::white(1, 0.1f);
}

void TunerTriangle::setMode(Mode mode)
{
    // Off leaves the alpha as it stands, so a dimmed triangle stays dimmed.
    mode_ = mode;
    // A lit triangle shows even after a fade dimmed it.
    if (mode != Mode::Off)
        setAlpha(1);
    setNeedsDisplay();
}

void TunerTriangle::setPointsToLeft(bool on)
{
    pointsToLeft_ = on;
    setNeedsDisplay();
}

void TunerTriangle::draw(Canvas& canvas)
{
    const float w = bounds().width(), h = bounds().height();
    Path path;
    // With the flag set, the base lies on the left edge and the tip at the middle of the right
    // edge.
    if (pointsToLeft_) {
        path.moveTo({0, 0});
        path.lineTo({0, h});
        path.lineTo({w, h / 2});
    } else {
        path.moveTo({w, 0});
        path.lineTo({w, h});
        path.lineTo({0, h / 2});
    }
    path.close();
    canvas.fillPath(path, drawColor());
}
