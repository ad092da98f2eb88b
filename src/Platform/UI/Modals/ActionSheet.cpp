#include "Platform/UI/Modals/ActionSheet.h"

#include <algorithm>

namespace Platform::UI {

namespace {
// On a wide interface the sheet keeps the width of a phone's.
constexpr float kMaximumWidth = 320;
} // namespace

std::shared_ptr<ActionSheet> ActionSheet::make(const std::string& title, const std::string& cancel, std::vector<std::string> others)
{
    const int cancelIndex = cancel.empty() ? -1 : static_cast<int>(others.size());
    if (!cancel.empty())
        others.push_back(cancel);
    return std::make_shared<ActionSheet>(title, std::move(others), cancelIndex);
}

void ActionSheet::placeBox(View& box, const std::vector<std::shared_ptr<Button>>& buttons, float textHeight)
{
    const Size area = bounds().size;
    const float width = std::min(area.width, kMaximumWidth);
    const float height = (title().empty() ? 0 : textHeight) + kButtonHeight * static_cast<float>(buttons.size());
    box.setFrame(Rect((area.width - width) * 0.5f, area.height - height, width, height));
    float y = title().empty() ? 0 : textHeight;
    for (const auto& b : buttons) {
        b->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight;
    }
}

} // namespace Platform::UI
