/*
 * Builds and tears down the edit bar, and sends a chosen item's action up the responder chain.
 * setTargetRect stores the rectangle and a weak view. setMenuVisible then reaches that view's
 * window, asks its first responder which items apply, and lays one button per item in a
 * pass-through layer. The target must therefore be set before showing: without a live view in a
 * window there is no responder, and nothing appears. A tapped button comes back through
 * performItem.
 */
#include "Platform/UI/Modals/MenuController.h"

#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/PassThroughView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

namespace {
const std::vector<MenuItem> kStandardItems = {
    {"Cut", "cut:"},      {"Copy", "copy:"}, {"Paste", "paste:"}, {"Select", "select:"}, {"Select All", "selectAll:"},
    {"Delete", "delete:"}};
constexpr float kItemWidth = 80, kBarHeight = 36, kGap = 8;
} // namespace

MenuController& MenuController::shared()
{
    static MenuController menu;
    return menu;
}

void MenuController::setTargetRect(const Rect& rect, const View::Ptr& view)
{
    rect_ = rect;
    view_ = view;
}

std::shared_ptr<Responder> MenuController::firstResponder() const
{
    auto view = view_.lock();
    Window* window = view ? view->window() : nullptr;
    return window ? window->firstResponder() : nullptr;
}

std::vector<MenuItem> MenuController::visibleItems() const
{
    std::vector<MenuItem> shown;
    auto responder = firstResponder();
    if (!responder)
        return shown;
    // Standard items come first, then the added ones, with no check for duplicates: an added
    // "copy:" would show twice.
    for (const auto* list : {&kStandardItems, &custom_})
        for (const MenuItem& item : *list)
            if (responder->canPerformAction(item.selector))
                shown.push_back(item);
    return shown;
}

void MenuController::setMenuVisible(bool visible)
{
    // The old bar goes whatever is asked, so showing again rebuilds it with the items and
    // rectangle of now.
    if (layer_) {
        layer_->removeFromSuperview();
        layer_.reset();
        bar_.reset();
    }
    auto view = view_.lock();
    Window* window = view ? view->window() : nullptr;
    const auto items = visibleItems();
    if (!visible || !window || items.empty())
        return;
    layer_ = std::make_shared<PassThroughView>();
    window->addInterfaceLayer(layer_);
    const Rect target = layer_->convertRectFrom(view->convertRectTo(rect_, nullptr), nullptr);
    const float width = kItemWidth * static_cast<float>(items.size());
    const Size area = layer_->bounds().size;
    // Centred on the target, then held inside the layer. Six items are 480 wide; in a 320 layer
    // the inner max gives 0 instead of -160, keeping clamp's bounds in order, and the bar starts
    // at 0.
    const float x = std::clamp(target.midX() - width * 0.5f, 0.0f, std::max(0.0f, area.width - width));
    // The bar needs 44 points above the target: at minY 44 it sits at 0, at 40 it would start at
    // -4 and so goes below.
    const float y = target.minY() - kGap - kBarHeight >= 0 ? target.minY() - kGap - kBarHeight : target.maxY() + kGap;
    bar_ = View::make(Rect(x, y, width, kBarHeight));
    bar_->setBackgroundColor(Color::white(0.1f, 0.9f));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button = Button::make(Rect(kItemWidth * static_cast<float>(i), 0, kItemWidth, kBarHeight));
        button->setTitle(items[i].title);
        button->setTitleColor(Color::white(1));
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->addAction([this, item = items[i]](GestureRecognizer&) { performItem(item); });
        button->addGestureRecognizer(tap);
        bar_->addSubview(button);
    }
    layer_->addSubview(bar_);
}

void MenuController::performItem(const MenuItem& item)
{
    auto responder = firstResponder();
    setMenuVisible(false);
    if (!responder || !responder->canPerformAction(item.selector))
        return;
    // The first responder in the chain whose class has an action registered for the selector gets
    // it, and the search stops there.
    for (auto r = responder; r; r = r->nextResponder())
        if (const auto* action = ClassRegistry::shared().findAction(r->className(), item.selector)) {
            (*action)(*r, nullptr);
            return;
        }
}

} // namespace Platform::UI
