/*
 * Keeps a line of text, plain or attributed, and draws it in the bounds. Attributed text takes
 * precedence in draw and gets neither shadow nor truncation; plain text passes through shownText,
 * which measures it with the font against the width and cuts it if asked. The shadow is drawn
 * first so that the text lies over it.
 */
#include "Platform/UI/Views/Label.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

std::shared_ptr<Label> Label::make(const Rect& frame, const std::string& text)
{
    auto label = std::make_shared<Label>();
    label->setFrame(frame);
    label->setText(text);
    return label;
}

void Label::setText(const std::string& text)
{
    text_ = text;
    // draw prefers attributed text, so an old one left here would hide the new plain text.
    attributed_ = {};
    setNeedsDisplay();
}

void Label::setAttributedText(const AttributedText& text)
{
    attributed_ = text;
    text_ = text.plainText();
    setNeedsDisplay();
}

void Label::setFont(const Font& font)
{
    font_ = font;
    setNeedsDisplay();
}

void Label::setTextColor(Color color)
{
    color_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setShadow(std::optional<TextShadow> shadow)
{
    shadow_ = shadow;
    setNeedsDisplay();
}

void Label::setTruncatesTail(bool truncates)
{
    truncatesTail_ = truncates;
    setNeedsDisplay();
}

std::string Label::shownText() const
{
    const float room = bounds().width();
    if (!truncatesTail_ || font_.widthOf(text_) <= room)
        return text_;
    static const std::string kEllipsis = "\u2026";
    std::string cut = text_;
    // The width is measured again after each character removed, with the ellipsis included. If
    // nothing fits, the ellipsis alone remains.
    while (!cut.empty() && font_.widthOf(cut + kEllipsis) > room) {
        // Whole characters only: drop continuation bytes with the byte that leads them.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        // Takes the lead byte or a single-byte character: for a two-byte letter the loop above
        // took the second byte and this takes the first.
        if (!cut.empty())
            cut.pop_back();
    }
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + kEllipsis;
}

void Label::sizeToFit()
{
    const Rect f = frame();
    // Rounded up, because a width below the text's own would make a truncating label shorten it.
    setFrame(Rect(f.origin.x, f.origin.y, std::ceil(font_.widthOf(text_)), std::ceil(font_.lineHeight())));
}

void Label::drawShadow(Canvas& canvas) const
{
    const float opacity = std::clamp(shadow_->opacity, 0.0f, 1.0f) * shadow_->color.a;
    if (opacity <= 0)
        return;
    const Rect at = bounds().offsetBy(shadow_->offset.x, shadow_->offset.y);
    const float spread = shadow_->radius;
    if (!(spread > 0)) {
        canvas.drawText(shownText(), font_, shadow_->color.withAlpha(opacity), at, alignment_);
        return;
    }
    // Nine copies over the radius, each faint enough that where all of them cover, the
    // shadow has the opacity asked for.
    constexpr int kCopies = 9;
    // Stacked copies let through the product of what each lets through, hence the ninth root: for
    // an opacity of 0.5 a copy gets about 0.074, and 1 - 0.926^9 is about 0.5 again.
    const Color copy = shadow_->color.withAlpha(1 - std::pow(1 - opacity, 1.0f / kCopies));
    const std::string shown = shownText();
    // k walks a 3 by 3 grid of offsets from -1 to 1: k = 5 gives column 1 and row 0, one radius
    // along x.
    for (int k = 0; k < kCopies; ++k)
        canvas.drawText(shown, font_, copy,
                        at.offsetBy(static_cast<float>(k % 3 - 1) * spread, static_cast<float>(k / 3 - 1) * spread),
                        alignment_);
}

void Label::draw(Canvas& canvas)
{
    if (text_.empty())
        return;
    if (!attributed_.isEmpty()) {
        canvas.drawText(attributed_, bounds(), alignment_);
        return;
    }
    if (shadow_)
        drawShadow(canvas);
    canvas.drawText(shownText(), font_, color_, bounds(), alignment_);
}

bool Label::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    // A new size keeps the font's name and a new name keeps its size, so the two keys can come in
    // either order.
    if (key == "text")
        setText(value.string());
    else if (key == "textColor")
        setTextColor(value.color());
    else if (key == "fontSize")
        setFont(Font::named(font_.name(), value.number()));
    else if (key == "fontName")
        setFont(Font::named(value.string(), font_.size()));
    else if (key == "textAlignment")
        setTextAlignment(static_cast<TextAlignment>(value.choice({"left", "center", "right"})));
    else
        return View::applyLayoutProperty(key, value);
    return true;
}

} // namespace Platform::UI
