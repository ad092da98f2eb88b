/*
 * Draws one image in the bounds, chosen at each draw: the current animation image while the timer
 * runs, otherwise the highlighted or plain one. A changed image, highlight or content mode asks
 * for a redraw. startAnimating clears the counters and starts a repeating timer, whose ticks
 * advance the frame and stop the animation after the last run.
 */
#include "Platform/UI/Views/ImageView.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <algorithm>

namespace Platform::UI {

std::shared_ptr<ImageView> ImageView::make(const Image& image)
{
    auto view = std::make_shared<ImageView>();
    view->setFrame(Rect(Point{}, image.size()));
    view->setImage(image);
    return view;
}

void ImageView::setImage(const Image& image)
{
    image_ = image;
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(const Image& image)
{
    highlightedImage_ = image;
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool on)
{
    highlighted_ = on;
    setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode)
{
    mode_ = mode;
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<Image> images)
{
    // draw indexes the list with animationFrame_ while the timer runs, so the timer stops before
    // the list changes.
    stopAnimating();
    animationImages_ = std::move(images);
}

void ImageView::startAnimating()
{
    stopAnimating();
    // The negated comparison refuses a NaN duration too, and the empty check keeps the division
    // below from dividing by zero.
    if (animationImages_.empty() || !(animationDuration_ > 0))
        return;
    animationFrame_ = 0;
    animationRuns_ = 0;
    if (!animationTimer_)
        animationTimer_ = std::make_unique<Platform::Timer>();
    // The view may go before the timer's last call; the timer is its member and stops with it.
    animationTimer_->start(animationDuration_ / static_cast<double>(animationImages_.size()), true,
                           [this] { nextAnimationFrame(); });
    setNeedsDisplay();
}

void ImageView::stopAnimating()
{
    if (!isAnimating())
        return;
    animationTimer_->stop();
    setNeedsDisplay();
}

void ImageView::nextAnimationFrame()
{
    // With 3 images and a repeat count of 2, tick 3 wraps and counts one run, tick 6 counts the
    // second and stops; a count of 0 goes on wrapping.
    if (++animationFrame_ >= static_cast<int>(animationImages_.size())) {
        animationFrame_ = 0;
        if (animationRepeatCount_ > 0 && ++animationRuns_ >= animationRepeatCount_) {
            stopAnimating();
            return;
        }
    }
    setNeedsDisplay();
}

void ImageView::draw(Canvas& canvas)
{
    const Image& still = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    const Image& shown = isAnimating() ? animationImages_[static_cast<std::size_t>(animationFrame_)] : still;
    if (shown.isNull())
        return;
    const Rect b = bounds();
    const Size s = shown.size();
    switch (mode_) {
    case ContentMode::ScaleToFill: canvas.drawImage(shown, b); break;
    case ContentMode::AspectFit: {
        // The smaller ratio fits both sides: an image of 200 by 100 in bounds of 100 by 100 gives
        // 0.5, drawn 100 by 50 with 25 left above and below.
        const float k = std::min(b.width() / s.width, b.height() / s.height);
        canvas.drawImage(
            shown, Rect(b.midX() - s.width * k * 0.5f, b.midY() - s.height * k * 0.5f, s.width * k, s.height * k));
        break;
    }
    case ContentMode::Center:
        canvas.drawImage(shown, Rect(b.midX() - s.width * 0.5f, b.midY() - s.height * 0.5f, s.width, s.height));
        break;
    case ContentMode::TopLeft: canvas.drawImage(shown, Rect(b.minX(), b.minY(), s.width, s.height)); break;
    }
}

bool ImageView::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    // The names for contentMode stand in the order of the enum, since choice returns an index that
    // is cast to it.
    if (key == "image")
        setImage(value.image());
    else if (key == "highlightedImage")
        setHighlightedImage(value.image());
    else if (key == "contentMode")
        setContentMode(static_cast<ContentMode>(value.choice({"scaleToFill", "aspectFit", "center", "topLeft"})));
    else
        return View::applyLayoutProperty(key, value);
    return true;
}

} // namespace Platform::UI
