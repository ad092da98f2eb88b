#pragma once
// The bar along the top of a navigation controller: the top item's title in the middle, its
// left button (or a back button titled after the item beneath) and its right button. Its
// style, tint and title colour set its looks.

#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/NavigationItem.h"

#include <functional>
#include <vector>

namespace Platform::UI {

enum class BarStyle { Default, Black };

class NavigationBar : public View {
public:
    static constexpr float kHeight = 44;

    NavigationBar();
    std::string className() const override { return "NavigationBar"; }

    BarStyle barStyle() const { return style_; }
    // Also gives the title the colour that reads on that style (dark on the light bar,
    // white on the black one).
    void setBarStyle(BarStyle style);
    std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color);
    Color titleColor() const { return titleColor_; }
    void setTitleColor(Color color);

    // The items of the controllers from the bottom up; the last shows.
    void setItems(std::vector<const NavigationItem*> items);
    void setBackAction(std::function<void()> back) { back_ = std::move(back); }

    std::shared_ptr<Label> titleLabel() const { return title_; }
    // Null when the side shows nothing; the back button is the left one when shown.
    std::shared_ptr<Button> leftButton() const { return left_; }
    std::shared_ptr<Button> rightButton() const { return right_; }

    void barButtonPressed(class Control* sender);
    void layoutSubviews() override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Button> makeButton(const std::string& title, int tag);
    BarStyle style_ = BarStyle::Default;
    std::optional<Color> tint_;
    Color titleColor_ = Color::white(0.1f);
    std::shared_ptr<Label> title_;
    std::shared_ptr<Button> left_, right_;
    std::shared_ptr<BarButtonItem> leftItem_, rightItem_;
    bool leftIsBack_ = false;
    std::function<void()> back_;
};

} // namespace Platform::UI
