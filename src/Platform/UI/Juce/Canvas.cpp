/*
 * Turns drawing calls in points into JUCE graphics calls, keeping an alpha and a points-to-pixels
 * transform beside JUCE's own state. Saving and restoring move both along with that state, and
 * concat changes JUCE's transform and the kept one together, so they stay in step. Colours take in
 * the alpha as they are converted. Images use the kept transform to choose their resolution and
 * resampling, and are drawn in nine pieces when they have caps.
 */
#include "Platform/UI/Drawing/Canvas.h"

#include "Platform/UI/Juce/CanvasBody.h"
#include "Platform/UI/Juce/FontBody.h"
#include "Platform/UI/Juce/ImageBody.h"
#include "Platform/UI/Juce/PathBody.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Platform::UI {

namespace {

// Below this many screen pixels per art pixel, art is drawn from a copy at the screen's density.
constexpr float kCoarseScreenDensity = 0.75f;

// Scales just the colour's own alpha; red, green and blue pass through unchanged.
juce::Colour colourOf(Color c, float alpha)
{
    return juce::Colour::fromFloatRGBA(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f));
}

// Vertically, text is centred in its rectangle in each case.
juce::Justification justificationOf(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return juce::Justification::centredLeft;
    case TextAlignment::Right: return juce::Justification::centredRight;
    case TextAlignment::Center: break;
    }
    return juce::Justification::centred;
}

// Exact, because it decides whether a value can become an integer unchanged; the two below allow
// for the rounding that multiplied transforms gather.
bool isWhole(float v) { return v == std::floor(v); }
bool near(float v, float target) { return std::abs(v - target) < 1e-4f; }
bool nearWhole(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

// Whether a transform takes pixel centres onto pixel centres (whole steps, quarter turns),
// where the nearest pixel is the exact one and costs less than blending four.
bool onPixelGrid(const AffineTransform& t)
{
    // A scale of 2 fails on its entries. All four entries at 1 would pass that test, but their
    // determinant of 0 means the image is flattened, so the next test turns them down.
    auto unitOrZero = [](float v) { return near(v, 0) || near(std::abs(v), 1); };
    return unitOrZero(t.a) && unitOrZero(t.b) && unitOrZero(t.c) && unitOrZero(t.d) &&
           near(std::abs(t.a * t.d - t.b * t.c), 1) && nearWhole(t.tx) && nearWhole(t.ty);
}

// Draws the source pixels stretched over the destination rectangle in points.
void drawPiece(Canvas::Body& body, const juce::Image& image, juce::Rectangle<int> source, const Rect& dest)
{
    // An image without caps on one side gives pieces of no width or height, which would divide by
    // zero below.
    if (source.isEmpty() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const juce::Image piece = source == image.getBounds() ? image : image.getClippedImage(source);
    // Points per source pixel: 20 pixels over 10 points is 0.5. On a canvas of 2 pixels per point
    // the whole then comes to 1, which is on the grid if the offset is whole.
    const float sx = dest.width() / static_cast<float>(source.getWidth()),
                sy = dest.height() / static_cast<float>(source.getHeight());
    // Used just to choose the resampling; the graphics context applies the canvas transform itself
    // when it draws.
    const AffineTransform toPixels = AffineTransform{sx, 0, 0, sy, dest.minX(), dest.minY()}.concat(body.transform);
    body.graphics.setImageResamplingQuality(onPixelGrid(toPixels) ? juce::Graphics::lowResamplingQuality
                                                                  : juce::Graphics::mediumResamplingQuality);
    body.graphics.drawImageTransformed(piece, juce::AffineTransform::scale(sx, sy).translated(dest.minX(), dest.minY()),
                                       false);
}

} // namespace

Canvas::Canvas(std::unique_ptr<Body> body) : body_(std::move(body)) {}
Canvas::~Canvas() = default;

void Canvas::save()
{
    body_->graphics.saveState();
    body_->saved.emplace_back(body_->alpha, body_->transform);
}

void Canvas::restore()
{
    // A restore without a save does nothing, so the JUCE stack is not popped past what save put
    // there.
    if (body_->saved.empty())
        return;
    body_->graphics.restoreState();
    std::tie(body_->alpha, body_->transform) = body_->saved.back();
    body_->saved.pop_back();
}

void Canvas::translate(float x, float y) { concat(AffineTransform::translation(x, y)); }

void Canvas::concat(const AffineTransform& t)
{
    // JUCE takes the matrix row by row, so b and c change places: x becomes a * x + c * y + tx.
    body_->graphics.addTransform(juce::AffineTransform(t.a, t.c, t.tx, t.b, t.d, t.ty));
    // The new transform acts first and the earlier ones after it: under a scale of 2, moving by 10
    // points moves by 20 pixels.
    body_->transform = t.concat(body_->transform);
}

void Canvas::clipToRect(const Rect& r)
{
    // Whole numbers lose nothing as integers and can use JUCE's plain rectangle clip; a fractional
    // edge needs the path below, as rounding would move it.
    if (isWhole(r.minX()) && isWhole(r.minY()) && isWhole(r.width()) && isWhole(r.height())) {
        body_->graphics.reduceClipRegion(static_cast<int>(r.minX()), static_cast<int>(r.minY()),
                                         static_cast<int>(r.width()), static_cast<int>(r.height()));
        return;
    }
    juce::Path area;
    area.addRectangle(r.minX(), r.minY(), r.width(), r.height());
    body_->graphics.reduceClipRegion(area);
}

void Canvas::clipToPath(const Path& path) { body_->graphics.reduceClipRegion(path.body().path); }

bool Canvas::clipIsEmpty() const { return body_->graphics.isClipEmpty(); }

Rect Canvas::clipBounds() const
{
    // JUCE gives these bounds in the current coordinates as integers, so the result is in whole
    // points.
    const auto box = body_->graphics.getClipBounds().toFloat();
    return {box.getX(), box.getY(), box.getWidth(), box.getHeight()};
}

// Nested fades multiply: 0.5 twice leaves 0.25. The clamped factor cannot raise the alpha again;
// restore brings back the earlier value.
void Canvas::multiplyAlpha(float alpha) { body_->alpha *= std::clamp(alpha, 0.0f, 1.0f); }

void Canvas::fillRect(const Rect& r, Color color)
{
    body_->graphics.setColour(colourOf(color, body_->alpha));
    body_->graphics.fillRect(juce::Rectangle<float>(r.minX(), r.minY(), r.width(), r.height()));
}

void Canvas::fillRectVerticalGradient(const Rect& r, Color top, Color bottom)
{
    // Both ends of the gradient share this x, so the colour varies from top to bottom alone; which
    // x it is makes no difference.
    const float x = r.midX();
    body_->graphics.setGradientFill(juce::ColourGradient(colourOf(top, body_->alpha), x, r.minY(),
                                                         colourOf(bottom, body_->alpha), x, r.maxY(), false));
    body_->graphics.fillRect(juce::Rectangle<float>(r.minX(), r.minY(), r.width(), r.height()));
}

void Canvas::fillPath(const Path& path, Color color)
{
    body_->graphics.setColour(colourOf(color, body_->alpha));
    body_->graphics.fillPath(path.body().path);
}

void Canvas::strokePath(const Path& path, Color color, float width)
{
    body_->graphics.setColour(colourOf(color, body_->alpha));
    body_->graphics.strokePath(path.body().path, juce::PathStrokeType(width));
}

namespace {

void drawShadow(Canvas::Body& body, const juce::Path& shape, const Shadow& shadow)
{
    // JUCE's shadow takes whole numbers, so blur and offset are rounded, 2.6 to 3, and a negative
    // blur becomes 0.
    const juce::DropShadow drop(
        colourOf(shadow.color, body.alpha), std::max(0, static_cast<int>(std::lround(shadow.blur))),
        {static_cast<int>(std::lround(shadow.offset.x)), static_cast<int>(std::lround(shadow.offset.y))});
    drop.drawForPath(body.graphics, shape);
}

} // namespace

void Canvas::fillPath(const Path& path, Color color, const Shadow& shadow)
{
    // The shadow goes first so that the shape covers it.
    drawShadow(*body_, path.body().path, shadow);
    fillPath(path, color);
}

void Canvas::strokePath(const Path& path, Color color, float width, const Shadow& shadow)
{
    juce::Path outline;
    // The shadow is cast by the line itself, not by the area it encloses: a stroked circle gets a
    // ring for a shadow.
    juce::PathStrokeType(width).createStrokedPath(outline, path.body().path);
    drawShadow(*body_, outline, shadow);
    strokePath(path, color, width);
}

void Canvas::drawImage(const Image& image, const Rect& rect)
{
    if (image.isNull() || rect.isEmpty())
        return;
    // JUCE draws images with the opacity of the current fill, which would otherwise be left over
    // from the last colour set.
    body_->graphics.setOpacity(std::clamp(body_->alpha, 0.0f, 1.0f));
    // Art much denser than the screen is drawn from a copy made once at the screen's density:
    // blending four art pixels per screen pixel on every frame costs more than the copy.
    const AffineTransform& toPixels = body_->transform;
    // Screen pixels per art pixel at the art's natural size, whatever the rectangle. The root of
    // the determinant gives the scale even when turned: a canvas at 1 with art at 2 gives 0.5, so
    // art 100 pixels wide is drawn from a copy 50 wide.
    const float density = std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c)) / image.scale();
    juce::Image pixels = image.body()->image;
    float s = image.scale();
    if (density <= kCoarseScreenDensity) {
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels.getWidth()) * density)));
        pixels = image.body()->atWidth(width);
        // Pixels per point of the copy, from its rounded width: 2 * 50 / 100 is 1. Caps measured
        // with it keep their size in points.
        s *= static_cast<float>(width) / static_cast<float>(image.pixelWidth());
    }
    const EdgeInsets& caps = image.capInsets();
    if (caps.isZero()) {
        drawPiece(*body_, pixels, pixels.getBounds(), rect);
        return;
    }
    // Caps in pixels; when the rectangle is smaller than both caps, they shrink together.
    const int pw = pixels.getWidth(), ph = pixels.getHeight();
    // The left cap is taken first and the right gets at most what remains, likewise top and
    // bottom, so the cuts stay in order even when the caps exceed the image.
    const int l = std::clamp(static_cast<int>(std::lround(caps.left * s)), 0, pw);
    const int r = std::clamp(static_cast<int>(std::lround(caps.right * s)), 0, pw - l);
    const int t = std::clamp(static_cast<int>(std::lround(caps.top * s)), 0, ph);
    const int b = std::clamp(static_cast<int>(std::lround(caps.bottom * s)), 0, ph - t);
    // Caps of 10 and 10 points in a rectangle 15 wide give 0.75, so each is drawn 7.5 wide. The
    // tiny minimum avoids dividing by zero where an axis has no caps.
    const float fitX = std::min(1.0f, rect.width() / std::max(1e-6f, static_cast<float>(l + r) / s));
    const float fitY = std::min(1.0f, rect.height() / std::max(1e-6f, static_cast<float>(t + b) / s));
    const float dl = static_cast<float>(l) / s * fitX, dr = static_cast<float>(r) / s * fitX;
    const float dt = static_cast<float>(t) / s * fitY, db = static_cast<float>(b) / s * fitY;
    // Cuts in the source and, below, in the rectangle: 50 pixels with caps of 10 are cut at 0, 10,
    // 40 and 50. Corners keep their size unless shrunk to fit, edges stretch one way and the
    // middle both.
    const int sx[] = {0, l, pw - r, pw};
    const int sy[] = {0, t, ph - b, ph};
    const float dx[] = {rect.minX(), rect.minX() + dl, rect.maxX() - dr, rect.maxX()};
    const float dy[] = {rect.minY(), rect.minY() + dt, rect.maxY() - db, rect.maxY()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            drawPiece(*body_, pixels, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                      Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]));
}

void Canvas::drawText(const AttributedText& text, const Rect& rect, TextAlignment alignment)
{
    juce::AttributedString attributed;
    attributed.setJustification(justificationOf(alignment));
    attributed.setWordWrap(juce::AttributedString::none);
    // Runs keep their own font and colour, and the canvas alpha has to enter each colour here.
    for (const auto& run : text.runs())
        attributed.append(juce::String::fromUTF8(run.text.c_str()), run.font.body().font,
                          colourOf(run.color, body_->alpha));
    attributed.draw(body_->graphics, juce::Rectangle<float>(rect.minX(), rect.minY(), rect.width(), rect.height()));
}

void Canvas::drawText(const std::string& text, const Font& font, Color color, const Rect& rect, TextAlignment alignment)
{
    auto& g = body_->graphics;
    g.setColour(colourOf(color, body_->alpha));
    g.setFont(font.body().font);
    // The last argument keeps JUCE from ending text that is too wide with dots.
    g.drawText(juce::String::fromUTF8(text.c_str()),
               juce::Rectangle<float>(rect.minX(), rect.minY(), rect.width(), rect.height()),
               justificationOf(alignment), false);
}

} // namespace Platform::UI
