/*
 * Builds an alert's button titles and lays out its box. make keeps index 0 for cancel even when
 * there is none, and placeBox relies on that to hide the unused button before it chooses between
 * one row and a stack.
 */
#include "Platform/UI/Modals/AlertView.h"

#include <algorithm>

namespace Platform::UI {

std::shared_ptr<AlertView> AlertView::make(const std::string& title, const std::string& message,
                                           const std::string& cancel, std::vector<std::string> others)
{
    // Titles past the fourth are dropped without notice.
    if (others.size() > kMaximumOtherButtons)
        others.resize(kMaximumOtherButtons);
    std::vector<std::string> titles;
    if (!cancel.empty())
        titles.push_back(cancel);
    else
        titles.push_back({}); // index 0 stays the cancel position
    titles.insert(titles.end(), others.begin(), others.end());
    auto alert = std::make_shared<AlertView>(title, message, std::move(titles), cancel.empty() ? -1 : 0);
    return alert;
}

void AlertView::placeBox(View& box, const std::vector<std::shared_ptr<Button>>& buttons, float textHeight)
{
    std::vector<std::shared_ptr<Button>> shown;
    for (const auto& b : buttons)
        if (!(b->tag() == 0 && cancelButtonIndex() < 0))
            shown.push_back(b);
    for (const auto& b : buttons)
        b->setHidden(std::find(shown.begin(), shown.end(), b) == shown.end());
    // Counts visible buttons only, so two others without a cancel share a row too. Two buttons
    // need one row of height, three need three.
    const bool sideBySide = shown.size() == 2;
    const float height = textHeight + kButtonHeight * (sideBySide ? 1 : static_cast<float>(shown.size()));
    const Size area = bounds().size;
    // Centred: an area 320 wide puts the 270 box at x = 25.
    box.setFrame(Rect((area.width - kWidth) * 0.5f, (area.height - height) * 0.5f, kWidth, height));
    if (sideBySide) {
        // Each button is 135 wide, the first at x = 0 and the second at x = 135.
        for (std::size_t i = 0; i < 2; ++i)
            shown[i]->setFrame(Rect(kWidth * 0.5f * static_cast<float>(i), textHeight, kWidth * 0.5f, kButtonHeight));
        return;
    }
    // Stacked: the others in order, cancel at the bottom.
    float y = textHeight;
    for (const auto& b : shown)
        if (b->tag() != cancelButtonIndex()) {
            b->setFrame(Rect(0, y, kWidth, kButtonHeight));
            y += kButtonHeight;
        }
    for (const auto& b : shown)
        if (b->tag() == cancelButtonIndex())
            b->setFrame(Rect(0, y, kWidth, kButtonHeight));
}

} // namespace Platform::UI
