/*
 * Gives callers a canvas measured in points that draws into an off-screen pixel image, and hands
 * out snapshots of it.
 */
#include "Platform/UI/Drawing/ImageContext.h"

#include "Platform/UI/Juce/CanvasBody.h"
#include "Platform/UI/Juce/ImageBody.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

// The image must be declared before the graphics, which is constructed on it.
struct ImageContext::Body {
    Body(int w, int h) : image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType()), graphics(image) {}
    juce::Image image;
    juce::Graphics graphics;
};

ImageContext::ImageContext(Size points, float scale)
    : size_(points), scale_(scale),
      body_(std::make_unique<Body>(std::max(1, static_cast<int>(std::lround(points.width * scale))),
                                   std::max(1, static_cast<int>(std::lround(points.height * scale)))))
{
    // Scales drawing from points to pixels; the canvas is told the same scale.
    body_->graphics.addTransform(juce::AffineTransform::scale(scale));
    canvas_ =
        std::make_unique<Canvas>(std::make_unique<Canvas::Body>(body_->graphics, AffineTransform::scale(scale, scale)));
}

ImageContext::~ImageContext() = default;

Canvas& ImageContext::canvas() { return *canvas_; }

Image ImageContext::makeImage() const
{
    auto body = std::make_shared<Image::Body>();
    // The copy keeps later drawing on the canvas out of images already handed out.
    body->image = body_->image.createCopy();
    body->scale = scale_;
    return Image(std::move(body));
}

} // namespace Platform::UI
