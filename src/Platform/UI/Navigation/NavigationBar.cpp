/*
 * Shows the top item of a navigation stack as a title with up to two buttons, and routes their
 * presses. setItems rebuilds the buttons from scratch on each call and remembers what the left one
 * stands for: a bar item or going back. barButtonPressed tells the sides apart by tag, then
 * performs the item or calls the back action. The bar must be owned by a shared_ptr before
 * setItems, as makeButton registers it as the buttons' target.
 */
#include "Platform/UI/Navigation/NavigationBar.h"

namespace Platform::UI {

namespace {
constexpr float kButtonWidth = 80, kInset = 6;
constexpr int kLeftTag = 0, kRightTag = 1;
} // namespace

NavigationBar::NavigationBar()
{
    title_ = Label::make(Rect(), {});
    title_->setFont(Font::boldSystem(20));
    title_->setTextAlignment(TextAlignment::Center);
    title_->setTextColor(titleColor_);
}

void NavigationBar::setBarStyle(BarStyle style)
{
    style_ = style;
    // The title stands out of the bar's own colour; a title colour set later still wins.
    setTitleColor(style == BarStyle::Black ? Color::white(1) : Color::white(0.1f));
    setNeedsDisplay();
}

void NavigationBar::setTintColor(std::optional<Color> color)
{
    tint_ = color;
    setNeedsDisplay();
}

void NavigationBar::setTitleColor(Color color)
{
    titleColor_ = color;
    title_->setTextColor(color);
}

std::shared_ptr<Button> NavigationBar::makeButton(const std::string& title, int tag)
{
    auto button = Button::make();
    button->setTitle(title);
    button->setTitleColor(style_ == BarStyle::Black ? Color::white(1) : Color::rgba(0.0f, 0.48f, 1.0f));
    button->setTag(tag);
    button->addTarget(shared_from_this(), "barButtonPressed:", kTouchUpInside);
    addSubview(button);
    return button;
}

// The raw pointers are read only during this call and not kept; the bar button items are shared.
// An empty list, or a null last item, clears the title and both sides.
void NavigationBar::setItems(std::vector<const NavigationItem*> items)
{
    // The title joins the bar at the first call, not in the constructor, so a bar never given
    // items has no subviews.
    if (!title_->superview())
        addSubview(title_);
    for (auto* b : {&left_, &right_})
        if (*b) {
            (*b)->removeFromSuperview();
            b->reset();
        }
    leftItem_.reset();
    rightItem_.reset();
    leftIsBack_ = false;
    if (items.empty() || !items.back()) {
        title_->setText({});
        return;
    }
    const NavigationItem& top = *items.back();
    title_->setText(top.title);
    // An item's own left button takes the place of the back button, whatever hidesBackButton says.
    // Otherwise a back button needs an item beneath, which must not be null.
    if (top.leftBarButtonItem) {
        leftItem_ = top.leftBarButtonItem;
        left_ = makeButton(leftItem_->title(), kLeftTag);
    } else if (items.size() > 1 && !top.hidesBackButton) {
        const NavigationItem& beneath = *items[items.size() - 2];
        leftIsBack_ = true;
        // The item beneath names the button: its backButtonTitle if set, else its title, else
        // "Back".
        left_ = makeButton(beneath.backButtonTitle.empty() ? (beneath.title.empty() ? "Back" : beneath.title)
                                                           : beneath.backButtonTitle,
                           kLeftTag);
    }
    if (top.rightBarButtonItem) {
        rightItem_ = top.rightBarButtonItem;
        right_ = makeButton(rightItem_->title(), kRightTag);
    }
    layoutSubviews();
}

void NavigationBar::barButtonPressed(Control* sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag) {
        // leftIsBack_ and leftItem_ are never both set, so a left press has a single meaning.
        if (leftIsBack_) {
            if (back_)
                back_();
        } else if (leftItem_) {
            leftItem_->perform();
        }
    } else if (sender->tag() == kRightTag && rightItem_) {
        rightItem_->perform();
    }
}

void NavigationBar::layoutSubviews()
{
    const Size size = bounds().size;
    // Both sides are reserved even when empty, which keeps the title centred: a 320 wide bar gives
    // it 148 points from x 86. Below 172 its width stays at zero.
    title_->setFrame(
        Rect(kButtonWidth + kInset, 0, std::max(0.0f, size.width - 2 * (kButtonWidth + kInset)), size.height));
    if (left_)
        left_->setFrame(Rect(kInset, kInset, kButtonWidth, size.height - 2 * kInset));
    if (right_)
        right_->setFrame(Rect(size.width - kInset - kButtonWidth, kInset, kButtonWidth, size.height - 2 * kInset));
}

void NavigationBar::draw(Canvas& canvas)
{
    const Color base = style_ == BarStyle::Black ? Color::white(0.08f) : Color::white(0.97f);
    // A tint replaces the style's colour entirely.
    canvas.fillRect(bounds(), tint_.value_or(base));
}

} // namespace Platform::UI
