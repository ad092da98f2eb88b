/*
 * Turns a list of items into a row of views and lays them out from left to right. setItems takes
 * down the old views, makes a button for each item that has neither a custom view nor flexible
 * space, and lays the row out at once. Items and buttons are kept in step by index, and a button's
 * tag carries that index back to itemPressed.
 */
#include "Platform/UI/Navigation/Toolbar.h"

#include <algorithm>

namespace Platform::UI {

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items)
{
    for (const auto& b : buttons_)
        if (b)
            b->removeFromSuperview();
    // A custom view that has since moved to another parent is left where it is.
    for (const auto& item : items_)
        if (item->customView() && item->customView()->superview().get() == this)
            item->customView()->removeFromSuperview();
    buttons_.clear();
    items_ = std::move(items);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->customView() || items_[i]->isFlexibleSpace()) {
            if (items_[i]->customView())
                addSubview(items_[i]->customView());
            // The null keeps the place, so that buttons_[i] still belongs to items_[i].
            buttons_.push_back(nullptr);
            continue;
        }
        auto button = Button::make();
        button->setTitle(items_[i]->title());
        button->setTitleColor(Color::rgba(0.0f, 0.48f, 1.0f));
        button->setTag(static_cast<int>(i));
        // The bar must already be held by a shared_ptr here, so setItems with plain items cannot
        // run from a constructor.
        button->addTarget(shared_from_this(), "itemPressed:", kTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
    layoutSubviews();
}

void Toolbar::itemPressed(Control* sender)
{
    if (sender && sender->tag() >= 0 && static_cast<std::size_t>(sender->tag()) < items_.size())
        items_[static_cast<std::size_t>(sender->tag())]->perform();
}

void Toolbar::layoutSubviews()
{
    if (items_.empty())
        return;
    float fixed = 0;
    int shares = 0;
    for (const auto& item : items_) {
        if (item->customView())
            fixed += item->customView()->frame().width();
        else
            ++shares;
    }
    const float height = bounds().size.height;
    // In a bar 320 wide with one custom view of 80 and three other items, each share is (320 - 80)
    // / 3 = 80. Custom views wider than the bar leave shares of 0, not negative ones.
    const float share = shares > 0 ? std::max(0.0f, bounds().size.width - fixed) / static_cast<float>(shares) : 0;
    float x = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (const auto& view = items_[i]->customView()) {
            const Size size = view->frame().size;
            view->setFrame(Rect(x, (height - size.height) / 2, size.width, size.height));
            x += size.width;
            continue;
        }
        if (buttons_[i])
            buttons_[i]->setFrame(Rect(x, 0, share, height));
        x += share;
    }
}

void Toolbar::draw(Canvas& canvas) { canvas.fillRect(bounds(), Color::white(0.97f)); }

} // namespace Platform::UI
