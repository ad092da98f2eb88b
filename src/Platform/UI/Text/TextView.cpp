/*
 * Shows newline-separated text inside a scroll view and edits it at its end only; there is no
 * caret. Typing and deleting go through replace, which asks the delegate, changes the text,
 * measures again and then tells the delegate. measure and draw must agree on line height, inset
 * and line count, or the scrollable area would not fit what is drawn.
 */
#include "Platform/UI/Text/TextView.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <algorithm>

namespace Platform::UI {

namespace {
constexpr float kInset = 8;
} // namespace

std::shared_ptr<TextView> TextView::make(const Rect& frame)
{
    auto view = std::make_shared<TextView>();
    view->setFrame(frame);
    return view;
}

void TextView::measure()
{
    // One line more than there are newlines, so empty text has one line and "a\nb\n" has three. At
    // a line height of 20 that makes 3 * 20 + 16 = 76 points.
    const auto lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
    setContentSize({bounds().size.width, lines * font_.lineHeight() + 2 * kInset});
    setNeedsDisplay();
}

void TextView::setText(const std::string& text)
{
    text_ = text;
    measure();
}

void TextView::setFont(const Font& font)
{
    font_ = font;
    measure();
}

void TextView::setTextColor(Color color)
{
    color_ = color;
    setNeedsDisplay();
}

void TextView::setEditable(bool on)
{
    editable_ = on;
    if (!on && editing_)
        resignFirstResponder();
}

bool TextView::becomeFirstResponder()
{
    if (editing_)
        return true;
    auto delegate = textDelegate_.lock();
    // The base class comes last because it takes the first responder role, which must not happen
    // after a refusal.
    if (!editable_ || (delegate && !delegate->textViewShouldBeginEditing(*this)) || !ScrollView::becomeFirstResponder())
        return false;
    editing_ = true;
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!editing_)
        return ScrollView::resignFirstResponder();
    auto delegate = textDelegate_.lock();
    if (delegate && !delegate->textViewShouldEndEditing(*this))
        return false;
    // Cleared first, so a resign called again from the delegate's callback does not ask or report
    // a second time.
    editing_ = false;
    ScrollView::resignFirstResponder();
    if (delegate)
        delegate->textViewDidEndEditing(*this);
    return true;
}

bool TextView::replace(TextRange range, const std::string& with)
{
    auto delegate = textDelegate_.lock();
    if (delegate && !delegate->shouldChangeTextInRange(*this, range, with))
        return false;
    text_.replace(range.location, range.length, with);
    measure();
    if (delegate)
        delegate->textViewDidChange(*this);
    return true;
}

void TextView::insertText(const std::string& text)
{
    if (editing_)
        replace({text_.size(), 0}, text);
}

void TextView::deleteBackward()
{
    if (!editing_ || text_.empty())
        return;
    // Walks back over UTF-8 continuation bytes to the start of the last character, so deleting é
    // removes both its bytes.
    std::size_t from = text_.size() - 1;
    while (from > 0 && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80)
        --from;
    replace({from, text_.size() - from}, {});
}

void TextView::touchesEnded(const Touches& touches)
{
    // An editable view keeps the end of the tap from the scroll view.
    if (editable_)
        becomeFirstResponder();
    else
        ScrollView::touchesEnded(touches);
}

bool TextView::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key == "text")
        setText(value.string());
    else if (key == "editable")
        setEditable(value.boolean());
    else if (key == "textColor")
        setTextColor(value.color());
    else if (key == "fontSize")
        setFont(Font::named(font_.name(), value.number()));
    else
        return ScrollView::applyLayoutProperty(key, value);
    return true;
}

void TextView::draw(Canvas& canvas)
{
    ScrollView::draw(canvas);
    const float line = font_.lineHeight();
    float y = kInset;
    std::size_t start = 0;
    // The <= lets an empty last line through. For "a\n", size 2, the lines start at 0 and 2, and
    // the next start, 3, ends the loop. When no newline is left, find gives npos, which min turns
    // into the text's size.
    while (start <= text_.size()) {
        const std::size_t end = std::min(text_.find('\n', start), text_.size());
        canvas.drawText(text_.substr(start, end - start), font_, color_,
                        Rect(kInset, y, bounds().size.width - 2 * kInset, line), TextAlignment::Left);
        y += line;
        start = end + 1;
    }
}

} // namespace Platform::UI
