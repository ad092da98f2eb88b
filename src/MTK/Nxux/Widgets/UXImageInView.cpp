/*
 * Keeps one image and paints it over the view's own drawing; a null image adds nothing.
 */
#include "MTK/Nxux/Widgets/UXImageInView.h"

void UXImageInView::setMpImageToDraw(const Platform::UI::Image& image)
{
    image_ = image;
    setNeedsDisplay();
}

void UXImageInView::draw(Platform::UI::Canvas& canvas)
{
    View::draw(canvas);
    if (!image_.isNull())
        canvas.drawImage(image_, {point_.x, point_.y, image_.size().width, image_.size().height});
}
