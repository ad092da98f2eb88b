#pragma once
// What screens built from interface descriptions look up by name: how to make a class, its
// outlets (named views it keeps) and its actions (selectors a control sends to it). A class
// inherits what its parent class registered.

#include "Platform/UI/Views/View.h"

#include <functional>
#include <map>
#include <string>

namespace Platform::UI {

class Control;

class ClassRegistry {
public:
    using Action = std::function<void(Responder& target, Control* sender)>;
    // False when the view is not of the outlet's type.
    using Outlet = std::function<bool(Responder& owner, const View::Ptr& view)>;
    using Factory = std::function<std::shared_ptr<Responder>()>;

    // Holds the interface layer's own classes from the start.
    static ClassRegistry& shared();

    void defineClass(const std::string& name, const std::string& parent);
    // A class that layouts can create, made with its default constructor.
    template <typename T>
    void addClass(const std::string& name, const std::string& parent)
    {
        defineClass(name, parent);
        factories_[name] = [] { return std::static_pointer_cast<Responder>(std::make_shared<T>()); };
    }
    // A class that layouts create through `factory`, which may make a subclass.
    void addClass(const std::string& name, const std::string& parent, Factory factory)
    {
        defineClass(name, parent);
        factories_[name] = std::move(factory);
    }
    // Null when the class was not added.
    std::shared_ptr<Responder> create(const std::string& name) const;
    // The class itself or one of its parents is `ancestor`.
    bool isKindOf(std::string className, const std::string& ancestor) const;
    void addAction(const std::string& className, const std::string& selector, Action action);
    void addOutlet(const std::string& className, const std::string& outlet, Outlet setter);

    // A member function as an action, a shared_ptr member as an outlet.
    template <typename T>
    void addAction(const std::string& className, const std::string& selector, void (T::*method)(Control*))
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
            auto* typed = dynamic_cast<T*>(&owner);
            auto cast = std::dynamic_pointer_cast<V>(view);
            if (!typed || (view && !cast))
                return false;
            typed->*member = std::move(cast);
            return true;
        });
    }

    // Null when neither the class nor a parent has it.
    const Action* findAction(const std::string& className, const std::string& selector) const;
    bool hasOutlet(const std::string& className, const std::string& outlet) const;
    bool connectOutlet(Responder& owner, const std::string& outlet, const View::Ptr& view,
                       std::string* error = nullptr) const;

private:
    template <typename Table>
    const typename Table::mapped_type* find(const Table& table, std::string className, const std::string& key) const;

    std::map<std::string, std::string> parents_;
    std::map<std::string, Factory> factories_;
    std::map<std::pair<std::string, std::string>, Action> actions_;
    std::map<std::pair<std::string, std::string>, Outlet> outlets_;
};

} // namespace Platform::UI
