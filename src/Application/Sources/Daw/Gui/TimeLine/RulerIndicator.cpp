/*
 * Builds the playhead from two images, a head at the top and a line below it, and limits where it
 * can be grabbed. make constructs the view and then runs build, which picks the tablet or phone
 * images and sizes the frame to fit the line; a bare constructor leaves both image views null.
 */
#include "Application/Sources/Daw/Gui/TimeLine/RulerIndicator.h"

#include "MTK/Nxux/Widgets/UXImageCache.h"

using namespace Platform::UI;

namespace {

constexpr float kLineTop = 33;
constexpr float kLineX = 16;

// A missing image counts as zero-sized, so build still yields a view 33 points high.
Size sizeOf(const Image& image) { return image.isNull() ? Size{} : image.size(); }

} // namespace

std::shared_ptr<RulerIndicator> RulerIndicator::make(bool tablet)
{
    auto indicator = std::make_shared<RulerIndicator>(tablet);
    indicator->build();
    return indicator;
}

RulerIndicator::RulerIndicator(bool tablet) : tablet_(tablet) {}

void RulerIndicator::build()
{
    const std::string prefix = tablet_ ? "iPad_" : "";
    const Image head = UXImageCache::imageNamed(prefix + "Studio_Cursor");
    const Image line = UXImageCache::imageNamed(prefix + "Studio_CursorBar");
    const Size headSize = sizeOf(head), lineSize = sizeOf(line);
    setFrame(Rect(0, 0, kWidth, kLineTop + lineSize.height));
    triangle_ = ImageView::make(head);
    triangle_->setFrame(Rect(0, 0, headSize.width, headSize.height));
    addSubview(triangle_);
    bar_ = ImageView::make(line);
    bar_->setFrame(Rect(kLineX, kLineTop, lineSize.width, lineSize.height));
    // The line stretches as the indicator gets taller while its top stays 33 points down.
    bar_->setAutoresizingMask(kFlexibleHeight | kFlexibleLeftMargin | kFlexibleRightMargin);
    bar_->setContentMode(ContentMode::ScaleToFill);
    addSubview(bar_);
    setUserInteractionEnabled(true);
}

View::Ptr RulerIndicator::hitTest(Point point)
{
    auto hit = View::hitTest(point);
    // The images take no touches, so a hit inside is the indicator itself.
    if (hit.get() == this && point.y >= (tablet_ ? 48.0f : 30.0f))
        return nullptr;
    return hit;
}
