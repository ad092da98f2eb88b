#pragma once
// An alert: a title, a message, a cancel button (index 0) and up to four others (1 to 4),
// in a box in the middle of the interface. Two buttons sit side by side, cancel on the
// left; more stack, cancel last.

#include "Platform/UI/Modals/ModalPanel.h"

namespace Platform::UI {

class AlertView : public ModalPanel {
public:
    static constexpr int kMaximumOtherButtons = 4;
    static constexpr float kWidth = 270;

    // An empty cancel title leaves the alert without a cancel button; others start at 1 then.
    static std::shared_ptr<AlertView> make(const std::string& title, const std::string& message,
                                           const std::string& cancel, std::vector<std::string> others);

    std::string className() const override { return "AlertView"; }

    AlertView(std::string title, std::string message, std::vector<std::string> titles, int cancelIndex)
        : ModalPanel(std::move(title), std::move(message), std::move(titles), cancelIndex)
    {
    }

protected:
    void placeBox(View& box, const std::vector<std::shared_ptr<Button>>& buttons, float textHeight) override;
};

} // namespace Platform::UI
