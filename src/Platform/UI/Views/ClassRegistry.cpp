/*
 * Maps class names to parents, factories, actions and outlets, so that callers can work from
 * strings. Lookups of actions and outlets climb from a class through its parents until one has the
 * key, while create takes the exact name only. Classes are linked by name alone, so a parent may
 * be defined after its child.
 */
#include "Platform/UI/Views/ClassRegistry.h"

namespace Platform::UI {

ClassRegistry& ClassRegistry::shared()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::defineClass(const std::string& name, const std::string& parent) { parents_[name] = parent; }

void ClassRegistry::addAction(const std::string& className, const std::string& selector, Action action)
{
    // Registering the same pair again replaces the function inside its existing map element.
    // Elements stay put as others are added, which controls rely on when they keep the pointer
    // from findAction.
    actions_[{className, selector}] = std::move(action);
}

void ClassRegistry::addOutlet(const std::string& className, const std::string& outlet, Outlet setter)
{
    outlets_[{className, outlet}] = std::move(setter);
}

std::shared_ptr<Responder> ClassRegistry::create(const std::string& name) const
{
    const auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : found->second();
}

bool ClassRegistry::isKindOf(std::string className, const std::string& ancestor) const
{
    // The bound allows one more check than there are entries, because the topmost parent may have
    // no entry itself: with Button under Control and Control under View, two entries need three
    // checks.
    for (std::size_t depth = 0; depth <= parents_.size(); ++depth) {
        if (className == ancestor)
            return true;
        const auto parent = parents_.find(className);
        if (parent == parents_.end())
            return false;
        className = parent->second;
    }
    return false;
}

template <typename Table>
const typename Table::mapped_type* ClassRegistry::find(const Table& table, std::string className,
                                                       const std::string& key) const
{
    // Bounded by the number of classes, so a cycle of parents cannot hang it.
    for (std::size_t depth = 0; depth <= parents_.size(); ++depth) {
        // The nearest class is tried first, so a subclass's entry hides its parent's.
        if (const auto found = table.find({className, key}); found != table.end())
            return &found->second;
        const auto parent = parents_.find(className);
        if (parent == parents_.end())
            return nullptr;
        className = parent->second;
    }
    return nullptr;
}

const ClassRegistry::Action* ClassRegistry::findAction(const std::string& className, const std::string& selector) const
{
    return find(actions_, className, selector);
}

bool ClassRegistry::hasOutlet(const std::string& className, const std::string& outlet) const
{
    return find(outlets_, className, outlet) != nullptr;
}

bool ClassRegistry::connectOutlet(Responder& owner, const std::string& outlet, const View::Ptr& view,
                                  std::string* error) const
{
    const Outlet* setter = find(outlets_, owner.className(), outlet);
    if (!setter) {
        if (error)
            *error = owner.className() + " has no outlet \"" + outlet + "\"";
        return false;
    }
    // The setter judges the view's type. One made from a shared_ptr member accepts a null view and
    // clears the member.
    if (!(*setter)(owner, view)) {
        if (error)
            *error = "outlet \"" + outlet + "\" of " + owner.className() + " cannot hold a " +
                     (view ? view->className() : "null view");
        return false;
    }
    return true;
}

} // namespace Platform::UI
