/*
 * Keeps images, backgrounds, titles and title colours in tables keyed by state bits, and picks
 * from them at draw time. The setters store a value and ask for a redraw; draw reads the control's
 * state once and resolves each table through forState, painting background, image and title in
 * that order. Layout keys reach the same setters through applyLayoutProperty.
 */
#include "Platform/UI/Views/Button.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <cctype>

namespace Platform::UI {

// With highlighted and selected both set the state is 5, so the lookups are 5, 1, 4 and then 0,
// and the first entry present wins. An entry counts even when it holds a null image or an empty
// title, which then hides the normal one.
template <typename T>
T Button::forState(const std::map<unsigned, T>& table, unsigned state)
{
    // The exact state, then highlighted, selected or disabled alone (those it has), then normal.
    for (unsigned s : {state, state & kStateHighlighted, state & kStateSelected, state & kStateDisabled}) {
        // A bit that is not set masks to 0, the normal state; without the skip, normal would win
        // before the later single states are tried.
        if (s == kStateNormal)
            continue;
        if (const auto found = table.find(s); found != table.end())
            return found->second;
    }
    const auto normal = table.find(kStateNormal);
    return normal != table.end() ? normal->second : T{};
}

void Button::setImage(const Image& image, unsigned state)
{
    images_[state] = image;
    setNeedsDisplay();
}

void Button::setBackgroundImage(const Image& image, unsigned state)
{
    backgrounds_[state] = image;
    setNeedsDisplay();
}

void Button::setTitle(const std::string& title, unsigned state)
{
    titles_[state] = title;
    setNeedsDisplay();
}

Color Button::titleColorForState(unsigned state) const
{
    // The empty table is handled here because forState would fall back to a default-constructed
    // Color.
    return titleColors_.empty() ? Color::white(1) : forState(titleColors_, state);
}

void Button::setTitleColor(Color color, unsigned state)
{
    titleColors_[state] = color;
    setNeedsDisplay();
}

void Button::setTitleFont(const Font& font)
{
    titleFont_ = font;
    setNeedsDisplay();
}

Image Button::imageForState(unsigned state) const { return forState(images_, state); }
Image Button::backgroundImageForState(unsigned state) const { return forState(backgrounds_, state); }
std::string Button::titleForState(unsigned state) const { return forState(titles_, state); }

unsigned Button::displayState() const { return state(); }

void Button::draw(Canvas& canvas)
{
    const unsigned s = displayState();
    const Rect b = bounds();
    if (const Image background = backgroundImageForState(s); !background.isNull())
        canvas.drawImage(background, b);
    if (const Image image = imageForState(s); !image.isNull()) {
        const Size size = image.size();
        // Centred values come first, and the switches change them for the other alignments. A
        // 40-point image in bounds 100 wide from 0 gets x 30, or 60 for Right, while Fill
        // stretches it to 100. An image wider than the bounds sticks out equally on both sides.
        float x = b.minX() + (b.width() - size.width) * 0.5f, y = b.minY() + (b.height() - size.height) * 0.5f;
        float w = size.width, h = size.height;
        switch (contentHorizontalAlignment()) {
        case HorizontalAlignment::Left: x = b.minX(); break;
        case HorizontalAlignment::Right: x = b.maxX() - w; break;
        case HorizontalAlignment::Fill:
            x = b.minX();
            w = b.width();
            break;
        case HorizontalAlignment::Center: break;
        }
        switch (contentVerticalAlignment()) {
        case VerticalAlignment::Top: y = b.minY(); break;
        case VerticalAlignment::Bottom: y = b.maxY() - h; break;
        case VerticalAlignment::Fill:
            y = b.minY();
            h = b.height();
            break;
        case VerticalAlignment::Center: break;
        }
        canvas.drawImage(image, Rect(x, y, w, h));
    }
    if (const std::string title = titleForState(s); !title.empty()) {
        const Color color = titleColorForState(s);
        canvas.drawText(title, titleFont_ ? *titleFont_ : Font::boldSystem(15), color, b, TextAlignment::Center);
    }
}

bool Button::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    // "image", "selectedImage", "highlightedImage", and the same for titles and backgrounds.
    static const std::pair<const char*, unsigned> states[] = {{"", kStateNormal},
                                                              {"selected", kStateSelected},
                                                              {"highlighted", kStateHighlighted},
                                                              {"disabled", kStateDisabled}};
    // For "selected" and "image", named gives "selectedImage"; the empty prefix leaves the name as
    // it is. A key that does not match goes on to the next prefix. Combined states cannot be set
    // this way.
    for (const auto& [prefix, state] : states) {
        const std::string p = prefix;
        auto named = [&](const char* what) {
            return p.empty() ? std::string(what) : p + char(std::toupper(what[0])) + (what + 1);
        };
        if (key == named("image"))
            setImage(value.image(), state);
        else if (key == named("backgroundImage"))
            setBackgroundImage(value.image(), state);
        else if (key == named("title"))
            setTitle(value.string(), state);
        else if (key == named("titleColor"))
            setTitleColor(value.color(), state);
        else
            continue;
        return true;
    }
    // One font serves every state, and setting a size also replaces the bold default with
    // Font::system.
    if (key == "fontSize") {
        setTitleFont(Font::system(value.number()));
        return true;
    }
    return Control::applyLayoutProperty(key, value);
}

} // namespace Platform::UI
