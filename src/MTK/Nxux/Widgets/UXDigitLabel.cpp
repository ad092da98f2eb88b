/*
 * Builds the text as a row of image subviews instead of drawn glyphs. Setting the text removes the
 * old images and appends one for each byte, and the arrows join the same row through the same
 * path. No separate list is kept: the row is read back from the label's image subviews on each
 * append, so their order is the reading order.
 */
#include "MTK/Nxux/Widgets/UXDigitLabel.h"

#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Views/LayoutProperty.h"

#include <cmath>

using Platform::UI::Image;
using Platform::UI::ImageView;

void UXDigitLabel::setText(const std::string& text)
{
    Label::setText({});
    // The loop runs over a copy, since removing a view changes the list of subviews being walked.
    for (const auto& view : std::vector(subviews()))
        if (std::dynamic_pointer_cast<ImageView>(view))
            view->removeFromSuperview();
    // The cast keeps bytes above 127 positive, so that they give codes 128 to 255 and not negative
    // ones.
    for (const char c : text)
        append(imageForCode(static_cast<unsigned char>(c)));
}

Image UXDigitLabel::imageForCode(int code) const
{
    const Image image = UXImageCache::imageNamed(digitImagePrefix_ + std::to_string(code) + ".png");
    // The test for the fallback code ends the recursion: a missing image for code 65 leads to the
    // one for 32, and if that is missing too the null image is returned.
    if (!image.isNull() || code == kFallbackCode)
        return image;
    return imageForCode(kFallbackCode);
}

void UXDigitLabel::appendUpArrow() { append(UXImageCache::imageNamed(digitImagePrefix_ + "up")); }
void UXDigitLabel::appendDownArrow() { append(UXImageCache::imageNamed(digitImagePrefix_ + "down")); }

void UXDigitLabel::append(const Image& image)
{
    // A null image adds no view and takes no room in the row.
    if (image.isNull())
        return;
    std::vector<std::shared_ptr<ImageView>> row;
    for (const auto& view : subviews())
        if (auto digit = std::dynamic_pointer_cast<ImageView>(view))
            row.push_back(std::move(digit));
    const float after = row.empty() ? 0 : std::trunc(row.back()->frame().maxX());
    auto view = ImageView::make(image);
    view->setFrame({after, 0, image.size().width, image.size().height});
    addSubview(view);
    row.push_back(view);

    // Centred: the images are all as wide as one another.
    const float centre = std::trunc(bounds().width() / 2);
    const auto n = static_cast<float>(row.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        const auto f = row[k]->frame();
        // Every append places the whole row again, because one more image shifts the start. Three
        // images 10 wide in a label 100 wide start at 50 - 15 = 35, then stand at 45 and 55.
        const float x = centre + std::trunc(static_cast<float>(k) * f.width()) - std::trunc(f.width() / 2 * n);
        row[k]->setFrame({x, f.minY(), f.width(), f.height()});
    }
}

bool UXDigitLabel::applyLayoutProperty(const std::string& key, const Platform::UI::LayoutProperty& value)
{
    if (key == "digitImagePrefix")
        setDigitImagePrefix(value.string());
    else if (key == "text")
        setText(value.string());
    else
        return Label::applyLayoutProperty(key, value);
    return true;
}
