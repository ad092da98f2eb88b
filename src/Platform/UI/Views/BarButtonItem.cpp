/*
 * Builds bar items through three factories and sends an item's action to its target by name.
 * setAction stores a target and selector only once the registry has confirmed the pair, and
 * perform looks the action up again each time it runs, through the weak target.
 */
#include "Platform/UI/Views/BarButtonItem.h"

#include "Platform/UI/Views/ClassRegistry.h"

namespace Platform::UI {

std::shared_ptr<BarButtonItem> BarButtonItem::make(const std::string& title, BarButtonStyle style,
                                                   const std::shared_ptr<Responder>& target,
                                                   const std::string& selector)
{
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = title;
    item->style_ = style;
    if (target)
        item->setAction(target, selector);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(View::Ptr view)
{
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace()
{
    auto item = std::make_shared<BarButtonItem>();
    item->flexible_ = true;
    return item;
}

// A refused pair leaves the earlier target and selector in place, so the item keeps its old
// action.
bool BarButtonItem::setAction(const std::shared_ptr<Responder>& target, const std::string& selector, std::string* error)
{
    if (!target || !ClassRegistry::shared().findAction(target->className(), selector)) {
        if (error)
            *error = (target ? target->className() : std::string("a missing target")) + " has no action \"" + selector +
                     "\"";
        return false;
    }
    target_ = target;
    selector_ = selector;
    return true;
}

void BarButtonItem::perform()
{
    // The strong pointer keeps the target alive until the action returns, even if the action drops
    // its last other owner.
    auto target = target_.lock();
    if (!enabled_ || !target)
        return;
    if (const auto* action = ClassRegistry::shared().findAction(target->className(), selector_))
        (*action)(*target, nullptr);
}

} // namespace Platform::UI
