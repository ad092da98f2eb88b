/*
 * Shows a list of choices as a box at the bottom, or beside a rectangle on a tablet. make settles
 * the button order, showFromRect records the anchor, and placeBox and touchesEnded read that
 * anchor to choose between the two forms.
 */
#include "Platform/UI/Modals/ActionSheet.h"

#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

namespace {
// On a wide interface the sheet keeps the width of a phone's.
constexpr float kMaximumWidth = 320;
} // namespace

std::shared_ptr<ActionSheet> ActionSheet::make(const std::string& title, const std::string& cancel,
                                               std::vector<std::string> others)
{
    // Taken before cancel is appended: two others give index 2 of three titles. -1 means no cancel
    // button.
    const int cancelIndex = cancel.empty() ? -1 : static_cast<int>(others.size());
    if (!cancel.empty())
        others.push_back(cancel);
    return std::make_shared<ActionSheet>(title, std::move(others), cancelIndex);
}

void ActionSheet::showFromRect(const Rect& rect, View& inView)
{
    Window* window = inView.window();
    if (!window)
        return;
    anchor_.reset();
    show(*window);
    if (!window->profile().isPad())
        return;
    // Worked out after show, since it is converted into this sheet's own coordinates; the layout
    // is then run again to use it.
    anchor_ = convertRectFrom(inView.convertRectTo(rect, nullptr), nullptr);
    setBackgroundColor(Color::clear());
    layoutSubviews();
}

void ActionSheet::touchesEnded(const Touches& touches)
{
    // Only taps on the interface around an anchored sheet reach here; they answer cancel.
    if (anchor_ && !touches.empty() && touches.front()->view().get() == this && cancelButtonIndex() >= 0)
        dismissWithClickedButtonIndex(cancelButtonIndex());
}

void ActionSheet::placeBox(View& box, const std::vector<std::shared_ptr<Button>>& buttons, float textHeight)
{
    const Size area = bounds().size;
    // An area 1024 wide gives width 320 and, unanchored, x = 352; an area 300 wide is filled from
    // edge to edge.
    const float width = std::min(area.width, kMaximumWidth);
    const float height = (title().empty() ? 0 : textHeight) + kButtonHeight * static_cast<float>(buttons.size());
    if (anchor_)
        box.setFrame(PopoverPlacement::place(area, *anchor_, {width, height}, kPopoverArrowAny).frame);
    else
        box.setFrame(Rect((area.width - width) * 0.5f, area.height - height, width, height));
    float y = title().empty() ? 0 : textHeight;
    for (const auto& b : buttons) {
        b->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight;
    }
}

} // namespace Platform::UI
