#pragma once
// What screens built from interface descriptions look up by name: a class's outlets (named
// views it keeps) and its actions (selectors a control sends to it). A class inherits what
// its parent class registered.

#include "Platform/UI/Views/View.h"

#include <functional>
#include <map>
#include <string>

namespace Platform::UI {

class Control;

class ClassRegistry {
public:
    using Action = std::function<void(Responder& target, Control* sender)>;
    using Outlet = std::function<void(Responder& owner, const View::Ptr& view)>;

    static ClassRegistry& shared();

    void defineClass(const std::string& name, const std::string& parent);
    void addAction(const std::string& className, const std::string& selector, Action action);
    void addOutlet(const std::string& className, const std::string& outlet, Outlet setter);

    // A member function as an action, a shared_ptr member as an outlet.
    template <typename T> void addAction(const std::string& className, const std::string& selector, void (T::*method)(Control*))
    {
        addAction(className, selector, [method](Responder& target, Control* sender) {
            if (auto* typed = dynamic_cast<T*>(&target))
                (typed->*method)(sender);
        });
    }
    template <typename T, typename V>
    void addOutlet(const std::string& className, const std::string& outlet, std::shared_ptr<V> T::*member)
    {
        addOutlet(className, outlet, [member](Responder& owner, const View::Ptr& view) {
            if (auto* typed = dynamic_cast<T*>(&owner))
                typed->*member = std::dynamic_pointer_cast<V>(view);
        });
    }

    // Null when neither the class nor a parent has it.
    const Action* findAction(const std::string& className, const std::string& selector) const;
    bool connectOutlet(Responder& owner, const std::string& outlet, const View::Ptr& view, std::string* error = nullptr) const;

private:
    template <typename Table>
    const typename Table::mapped_type* find(const Table& table, std::string className, const std::string& key) const;

    std::map<std::string, std::string> parents_;
    std::map<std::pair<std::string, std::string>, Action> actions_;
    std::map<std::pair<std::string, std::string>, Outlet> outlets_;
};

} // namespace Platform::UI
