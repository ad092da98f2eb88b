/*
 * Draws a switch's tile and breaks its text into lines that fit. The setters store state and ask
 * for a redraw, and draw works everything out again from that state and the current bounds, so a
 * resized tile wraps its text anew. The preset mode picks the font and the line limit together,
 * and both feed the wrapping.
 */
#include "Application/Sources/ExternalControl/Pages/BoardControlButton.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

#include <sstream>

using namespace Platform::UI;

namespace {

constexpr float kTextInset = 4;

} // namespace

BoardControlButton::BoardControlButton(Color selectedColor) : selectedColor_(selectedColor)
{
    setBackgroundColor(Color::clear());
    setSelected(false);
    // Goes through the setter so that the font agrees with the mode from the start.
    setPresetMode(true);
}

void BoardControlButton::setSelected(bool on)
{
    selected_ = on;
    setNeedsDisplay();
}

void BoardControlButton::setPresetMode(bool on)
{
    presetMode_ = on;
    // shownLines measures with this font while maximumLines follows presetMode_, so the two must
    // change together.
    font_ = on ? Font::system(24) : Font::boldSystem(12);
    setNeedsDisplay();
}

void BoardControlButton::setText(const std::string& text)
{
    text_ = text;
    setNeedsDisplay();
}

Color BoardControlButton::textColor() const { return selected_ ? Color::white(0) : selectedColor_; }

std::vector<std::string> BoardControlButton::shownLines() const
{
    const float room = bounds().width() - 2 * kTextInset;
    std::vector<std::string> lines;
    std::istringstream words(text_);
    std::string word;
    // Reading by words drops leading, trailing and repeated spaces; an empty text yields no lines
    // and draw then shows the outline alone.
    while (words >> word) {
        // The first word always starts a line, even one wider than the room. A tile 100 wide
        // leaves 92 for text.
        if (!lines.empty() && font_.widthOf(lines.back() + " " + word) <= room) {
            lines.back() += " " + word;
        } else if (static_cast<int>(lines.size()) < maximumLines()) {
            lines.push_back(word);
        } else {
            // Lines cannot be empty here, since maximumLines is at least 1 and the first word was
            // pushed above.
            lines.back() += " " + word; // the last line takes the rest, clipped by the tile
        }
    }
    return lines;
}

void BoardControlButton::touchesBegan(const Touches& touches)
{
    if (invertSelectionOnTouch_)
        setSelected(!selected_);
    View::touchesBegan(touches);
}

void BoardControlButton::draw(Canvas& canvas)
{
    const Rect tile = bounds();
    // Half a point in from the edge, so the stroke of width 1 lies wholly inside the tile.
    Path outline;
    outline.addRoundedRect({0.5f, 0.5f, tile.width() - 1, tile.height() - 1}, kCornerRadius);
    if (selected_)
        canvas.fillPath(outline, selectedColor_);
    canvas.strokePath(outline, selectedColor_, 1);
    const auto lines = shownLines();
    const float lineHeight = font_.lineHeight();
    float top = (tile.height() - lineHeight * static_cast<float>(lines.size())) / 2;
    for (const auto& line : lines) {
        canvas.drawText(line, font_, textColor(), {kTextInset, top, tile.width() - 2 * kTextInset, lineHeight},
                        TextAlignment::Center);
        top += lineHeight;
    }
}
