/*
 * Edits one line of UTF-8 text held as bytes, with a caret that is a byte offset into it. Typing,
 * deleting and pasting go through replace, which asks the delegate, changes the text, moves the
 * caret and sends the changed event; setText bypasses all of that. Editing begins and ends only in
 * becomeFirstResponder and resignFirstResponder, and the input methods do nothing outside it.
 * Drawing and tap placement share textOriginX and shownText, so the caret is drawn where a tap
 * would find it.
 */
#include "Platform/UI/Text/TextField.h"

#include "Platform/UI/Views/LayoutProperty.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

constexpr float kInset = 4;
const Color kPlaceholderColor = Color::white(0.7f);

// UTF-8 bytes after the first of a character have the form 10xxxxxx; masking the top two bits
// finds them.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Start of the character that ends at the given offset. In "aé", three bytes, 3 steps to 2, a
// continuation byte, and then to 1, where é starts.
std::size_t previousBoundary(const std::string& text, std::size_t at)
{
    if (at == 0)
        return 0;
    --at;
    while (at > 0 && isContinuation(text[at]))
        --at;
    return at;
}

// The text as it shows: a dot per character when secure.
std::string shownText(const std::string& text, bool secure)
{
    if (!secure)
        return text;
    std::string dots;
    // Counts only the bytes that start a character, so "aé" gives two dots, not three.
    for (char c : text)
        if (!isContinuation(c))
            dots += "\u2022";
    return dots;
}

} // namespace

std::shared_ptr<TextField> TextField::make(const Rect& frame)
{
    auto field = std::make_shared<TextField>();
    field->setFrame(frame);
    return field;
}

void TextField::setText(const std::string& text)
{
    text_ = text;
    // The old offset may lie past the new text or inside one of its characters, so it is not kept.
    caret_ = text_.size();
    setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& text)
{
    placeholder_ = text;
    setNeedsDisplay();
}

void TextField::setFont(const Font& font)
{
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(Color color)
{
    color_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool on)
{
    secure_ = on;
    setNeedsDisplay();
}

void TextField::setCaret(std::size_t position)
{
    // Past the end means the end; inside a character means its start, so 2 in "aé" becomes 1. The
    // end itself is a boundary and there is no byte there to test.
    position = std::min(position, text_.size());
    while (position > 0 && position < text_.size() && isContinuation(text_[position]))
        --position;
    caret_ = position;
    setNeedsDisplay();
}

std::string TextField::displayedText() const { return shownText(text_, secure_); }

bool TextField::becomeFirstResponder()
{
    if (editing_)
        return true;
    auto delegate = delegate_.lock();
    // The delegate is asked before the base class, so a refusal leaves the current first responder
    // alone.
    if (!canBecomeFirstResponder() || (delegate && !delegate->textFieldShouldBeginEditing(*this)))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    editing_ = true;
    setNeedsDisplay();
    if (delegate)
        delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(kEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!editing_)
        return Control::resignFirstResponder();
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldEndEditing(*this))
        return false;
    // Cleared before the base class and the delegate are called, so a nested resign from either
    // takes the short path above and does not report the end twice.
    editing_ = false;
    Control::resignFirstResponder();
    setNeedsDisplay();
    if (delegate)
        delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(kEditingDidEnd);
    return true;
}

bool TextField::canPerformAction(const std::string& selector) const
{
    if (selector == "paste:")
        return editing_ && Pasteboard::general().string().has_value();
    // Secure text must not reach the pasteboard, so neither action is offered for it.
    if (selector == "copy:" || selector == "cut:")
        return editing_ && !secure_ && !text_.empty();
    return Control::canPerformAction(selector);
}

bool TextField::replace(TextRange range, const std::string& with)
{
    // The location is clamped first so that the subtraction for the length cannot wrap below zero.
    // With five bytes of text, {3, 9} becomes {3, 2}; the delegate sees the clamped range.
    range.location = std::min(range.location, text_.size());
    range.length = std::min(range.length, text_.size() - range.location);
    if (auto delegate = delegate_.lock(); delegate && !delegate->shouldChangeCharactersInRange(*this, range, with))
        return false;
    text_.replace(range.location, range.length, with);
    // Just after the new text; for a deletion, where the removed text began.
    caret_ = range.location + with.size();
    setNeedsDisplay();
    sendActionsForControlEvents(kEditingChanged);
    return true;
}

void TextField::insertText(const std::string& text)
{
    if (editing_)
        replace({caret_, 0}, text);
}

void TextField::deleteBackward()
{
    if (!editing_ || caret_ == 0)
        return;
    // Removes a whole character, however many bytes it has, so the text stays valid UTF-8.
    const std::size_t from = previousBoundary(text_, caret_);
    replace({from, caret_ - from}, {});
}

void TextField::insertReturn()
{
    if (!editing_)
        return;
    auto delegate = delegate_.lock();
    if (!delegate) {
        resignFirstResponder();
        return;
    }
    // With a delegate the field does not resign here; it only sends the event when the delegate
    // agrees.
    if (delegate->textFieldShouldReturn(*this))
        sendActionsForControlEvents(kEditingDidEndOnExit);
}

void TextField::paste()
{
    if (const auto text = Pasteboard::general().string(); editing_ && text)
        replace({caret_, 0}, *text);
}

// Left edge of the text in the field's own coordinates. With bounds 200 wide and text 50 wide the
// room is 192, so centred text starts at 4 + 71 = 75 and right-aligned text at 146. Text wider
// than the room gives an origin left of the inset unless it is left-aligned.
float TextField::textOriginX(const std::string& shown) const
{
    const float width = font_.widthOf(shown), room = bounds().size.width - 2 * kInset;
    switch (alignment_) {
    case TextAlignment::Center: return kInset + (room - width) * 0.5f;
    case TextAlignment::Right: return kInset + room - width;
    case TextAlignment::Left: break;
    }
    return kInset;
}

void TextField::touchesEnded(const Touches& touches)
{
    Control::touchesEnded(touches);
    // The order matters: front() needs a touch, and a tap that ended away from the field must not
    // start editing.
    if (touches.empty() || !isNearby(touches.front()->locationInView(this)) || !becomeFirstResponder())
        return;
    // The caret goes to the character boundary nearest the tap.
    const float x = touches.front()->locationInView(this).x - textOriginX(displayedText());
    std::size_t best = 0;
    float bestDistance = std::abs(x);
    // Measures the whole prefix as shown, dots included, at each character boundary. Offset 0 is
    // the starting candidate, and a tie keeps the earlier boundary.
    for (std::size_t at = 1; at <= text_.size(); ++at) {
        if (at < text_.size() && isContinuation(text_[at]))
            continue;
        const float d = std::abs(x - font_.widthOf(shownText(text_.substr(0, at), secure_)));
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
    setCaret(best);
}

void TextField::draw(Canvas& canvas)
{
    Control::draw(canvas);
    const bool empty = text_.empty();
    const std::string shown = empty ? placeholder_ : displayedText();
    const Rect inner = bounds().insetBy(kInset, 0);
    canvas.drawText(shown, font_, empty ? kPlaceholderColor : color_, inner, alignment_);
    if (editing_) {
        // With no text the caret stands where empty text would start, not at the start of the
        // placeholder, so a centred field shows it in the middle.
        const float x =
            (empty ? textOriginX({}) : textOriginX(shown)) + font_.widthOf(shownText(text_.substr(0, caret_), secure_));
        const float h = font_.lineHeight();
        canvas.fillRect(Rect(x, (bounds().size.height - h) * 0.5f, 2, h), Color::rgba(0.26f, 0.42f, 0.95f));
    }
}

bool TextField::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    // For textAlignment the position of the word in the list is cast to the enum, so the list must
    // stay in the enum's order.
    if (key == "text")
        setText(value.string());
    else if (key == "placeholder")
        setPlaceholder(value.string());
    else if (key == "textColor")
        setTextColor(value.color());
    else if (key == "fontSize")
        setFont(Font::named(font_.name(), value.number()));
    else if (key == "textAlignment")
        setTextAlignment(static_cast<TextAlignment>(value.choice({"left", "center", "right"})));
    else if (key == "secureTextEntry")
        setSecureTextEntry(value.boolean());
    else
        return Control::applyLayoutProperty(key, value);
    return true;
}

bool TextField::connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object)
{
    // The cast gives null for a null object or one of another type, and both are turned down. The
    // field holds its delegate weakly, so something else must keep it alive.
    auto delegate = std::dynamic_pointer_cast<TextFieldDelegate>(object);
    if (key != "delegate" || !delegate)
        return false;
    setDelegate(delegate);
    return true;
}

} // namespace Platform::UI
