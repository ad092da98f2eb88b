#pragma once
// A choice sliding up from the bottom of the interface: a title, the other buttons from
// index 0, and the cancel button last, both in index and on screen. Shown from a rectangle
// on a tablet, it stands beside the rectangle as a popover does, over an interface that is
// not dimmed, and a tap outside it answers cancel.

#include "Platform/UI/Modals/ModalPanel.h"

#include <optional>

namespace Platform::UI {

class ActionSheet : public ModalPanel {
public:
    static std::shared_ptr<ActionSheet> make(const std::string& title, const std::string& cancel,
                                             std::vector<std::string> others);

    std::string className() const override { return "ActionSheet"; }

    ActionSheet(std::string title, std::vector<std::string> titles, int cancelIndex)
        : ModalPanel(std::move(title), {}, std::move(titles), cancelIndex)
    {
    }

    // On a phone the same as show.
    void showFromRect(const Rect& rect, View& inView);

    void touchesEnded(const Touches& touches) override;

protected:
    void placeBox(View& box, const std::vector<std::shared_ptr<Button>>& buttons, float textHeight) override;

private:
    std::optional<Rect> anchor_; // in the interface's coordinates
};

} // namespace Platform::UI
