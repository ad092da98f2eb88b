#include "Platform/UI/Navigation/Toolbar.h"

namespace Platform::UI {

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items)
{
    for (const auto& b : buttons_)
        b->removeFromSuperview();
    buttons_.clear();
    items_ = std::move(items);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = Button::make();
        button->setTitle(items_[i]->title());
        button->setTitleColor(Color::rgba(0.0f, 0.48f, 1.0f));
        button->setTag(static_cast<int>(i));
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
    if (buttons_.empty())
        return;
    const float width = bounds().size.width / static_cast<float>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame(Rect(width * static_cast<float>(i), 0, width, bounds().size.height));
}

void Toolbar::draw(Canvas& canvas) { canvas.fillRect(bounds(), Color::white(0.97f)); }

} // namespace Platform::UI
