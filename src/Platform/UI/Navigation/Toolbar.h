#pragma once
// A bar of buttons along the bottom, spread evenly; a tap performs its item. When items
// bring views of their own, those keep their widths, centred on the bar's height, and the
// buttons and flexible spaces share what is left.

#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/Button.h"

#include <vector>

namespace Platform::UI {

class Toolbar : public View {
public:
    static constexpr float kHeight = 44;

    std::string className() const override { return "Toolbar"; }

    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    // The button made for the item at `index`; null for a custom view or a space.
    std::shared_ptr<Button> buttonAtIndex(std::size_t index) const
    {
        return index < buttons_.size() ? buttons_[index] : nullptr;
    }

    void itemPressed(class Control* sender);
    void layoutSubviews() override;
    void draw(Canvas& canvas) override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

} // namespace Platform::UI
