#pragma once
// A box of buttons over the dimmed interface, which takes every touch beneath it. A button
// pressed (by a tap, or pressButton, which takes the same path) first takes the panel away,
// then reports its index to the delegate and the callback. Subclasses place the box and
// order the buttons.

#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::UI {

class ModalPanel;
class Window;

class ModalPanelDelegate {
public:
    virtual ~ModalPanelDelegate() = default;
    virtual void clickedButtonAtIndex(ModalPanel&, int /*index*/) {}
};

class ModalPanel : public View {
public:
    using Clicked = std::function<void(int index)>;

    std::string className() const override { return "ModalPanel"; }

    int numberOfButtons() const { return static_cast<int>(titles_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    std::shared_ptr<Button> buttonAtIndex(int index) const;
    const std::string& title() const { return title_; }

    void setDelegate(const std::shared_ptr<ModalPanelDelegate>& delegate) { delegate_ = delegate; }
    void setClicked(Clicked clicked) { clicked_ = std::move(clicked); }

    // Over the whole interface of the window, above what is there.
    void show(Window& window);
    bool isVisible() const { return superview() != nullptr; }
    // What a tap on the button does.
    void pressButton(int index);
    // Takes the panel away and reports the index.
    void dismissWithClickedButtonIndex(int index);

    void buttonPressed(class Control* sender);
    void layoutSubviews() override;

protected:
    // Titles by index and which index cancels (-1: none).
    ModalPanel(std::string title, std::string message, std::vector<std::string> titles, int cancelIndex);
    // Places the box in the interface and the buttons in the box.
    virtual void placeBox(View& box, const std::vector<std::shared_ptr<Button>>& buttons, float textHeight) = 0;

    static constexpr float kButtonHeight = 44;
    static constexpr float kMargin = 12;

private:
    void build();
    // The message broken at spaces into lines no wider than the width, one label each.
    void wrapMessage(float width);

    std::string title_, message_;
    std::vector<std::string> titles_;
    int cancelIndex_;
    View::Ptr box_;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<Label>> messageLines_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::weak_ptr<ModalPanelDelegate> delegate_;
    Clicked clicked_;
};

} // namespace Platform::UI
