#include "Platform/UI/Drawing/Canvas.h"

#include "Platform/UI/Juce/CanvasBody.h"
#include "Platform/UI/Juce/FontBody.h"
#include "Platform/UI/Juce/ImageBody.h"
#include "Platform/UI/Juce/PathBody.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

juce::Colour colourOf(Color c, float alpha)
{
    return juce::Colour::fromFloatRGBA(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f));
}

juce::Justification justificationOf(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return juce::Justification::centredLeft;
    case TextAlignment::Right: return juce::Justification::centredRight;
    case TextAlignment::Center: break;
    }
    return juce::Justification::centred;
}

bool isWhole(float v) { return v == std::floor(v); }

// Draws the source pixels stretched over the destination rectangle in points.
void drawPiece(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> source, const Rect& dest)
{
    if (source.isEmpty() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const juce::Image piece = source == image.getBounds() ? image : image.getClippedImage(source);
    const auto transform = juce::AffineTransform::scale(dest.width() / static_cast<float>(source.getWidth()),
                                                        dest.height() / static_cast<float>(source.getHeight()))
                               .translated(dest.minX(), dest.minY());
    g.drawImageTransformed(piece, transform, false);
}

} // namespace

Canvas::Canvas(std::unique_ptr<Body> body) : body_(std::move(body)) {}
Canvas::~Canvas() = default;

void Canvas::save()
{
    body_->graphics.saveState();
    body_->savedAlpha.push_back(body_->alpha);
}

void Canvas::restore()
{
    if (body_->savedAlpha.empty())
        return;
    body_->graphics.restoreState();
    body_->alpha = body_->savedAlpha.back();
    body_->savedAlpha.pop_back();
}

void Canvas::translate(float x, float y) { body_->graphics.addTransform(juce::AffineTransform::translation(x, y)); }

void Canvas::concat(const AffineTransform& t)
{
    body_->graphics.addTransform(juce::AffineTransform(t.a, t.c, t.tx, t.b, t.d, t.ty));
}

void Canvas::clipToRect(const Rect& r)
{
    if (isWhole(r.minX()) && isWhole(r.minY()) && isWhole(r.width()) && isWhole(r.height())) {
        body_->graphics.reduceClipRegion(static_cast<int>(r.minX()), static_cast<int>(r.minY()),
                                         static_cast<int>(r.width()), static_cast<int>(r.height()));
        return;
    }
    juce::Path area;
    area.addRectangle(r.minX(), r.minY(), r.width(), r.height());
    body_->graphics.reduceClipRegion(area);
}

bool Canvas::clipIsEmpty() const { return body_->graphics.isClipEmpty(); }

void Canvas::multiplyAlpha(float alpha) { body_->alpha *= std::clamp(alpha, 0.0f, 1.0f); }

void Canvas::fillRect(const Rect& r, Color color)
{
    body_->graphics.setColour(colourOf(color, body_->alpha));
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

void Canvas::drawImage(const Image& image, const Rect& rect)
{
    if (image.isNull() || rect.isEmpty())
        return;
    auto& g = body_->graphics;
    g.setOpacity(std::clamp(body_->alpha, 0.0f, 1.0f));
    const juce::Image& pixels = image.body()->image;
    const EdgeInsets& caps = image.capInsets();
    if (caps.isZero()) {
        drawPiece(g, pixels, pixels.getBounds(), rect);
        return;
    }
    // Caps in pixels; when the rectangle is smaller than both caps, they shrink together.
    const float s = image.scale();
    const int pw = pixels.getWidth(), ph = pixels.getHeight();
    const int l = std::clamp(static_cast<int>(std::lround(caps.left * s)), 0, pw);
    const int r = std::clamp(static_cast<int>(std::lround(caps.right * s)), 0, pw - l);
    const int t = std::clamp(static_cast<int>(std::lround(caps.top * s)), 0, ph);
    const int b = std::clamp(static_cast<int>(std::lround(caps.bottom * s)), 0, ph - t);
    const float fitX = std::min(1.0f, rect.width() / std::max(1e-6f, (l + r) / s));
    const float fitY = std::min(1.0f, rect.height() / std::max(1e-6f, (t + b) / s));
    const float dl = l / s * fitX, dr = r / s * fitX, dt = t / s * fitY, db = b / s * fitY;
    const int sx[] = {0, l, pw - r, pw};
    const int sy[] = {0, t, ph - b, ph};
    const float dx[] = {rect.minX(), rect.minX() + dl, rect.maxX() - dr, rect.maxX()};
    const float dy[] = {rect.minY(), rect.minY() + dt, rect.maxY() - db, rect.maxY()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            drawPiece(g, pixels, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                      Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]));
}

void Canvas::drawText(const AttributedText& text, const Rect& rect, TextAlignment alignment)
{
    juce::AttributedString attributed;
    attributed.setJustification(justificationOf(alignment));
    attributed.setWordWrap(juce::AttributedString::none);
    for (const auto& run : text.runs())
        attributed.append(juce::String::fromUTF8(run.text.c_str()), run.font.body().font, colourOf(run.color, body_->alpha));
    attributed.draw(body_->graphics, juce::Rectangle<float>(rect.minX(), rect.minY(), rect.width(), rect.height()));
}

void Canvas::drawText(const std::string& text, const Font& font, Color color, const Rect& rect, TextAlignment alignment)
{
    auto& g = body_->graphics;
    g.setColour(colourOf(color, body_->alpha));
    g.setFont(font.body().font);
    g.drawText(juce::String::fromUTF8(text.c_str()), juce::Rectangle<float>(rect.minX(), rect.minY(), rect.width(), rect.height()),
               justificationOf(alignment), false);
}

} // namespace Platform::UI
