#pragma once
// A stored call: a target (identity only, not owned), an action on it, and optionally an
// argument the object owns until dismissed. Controls keep one to tell their owner that
// they changed. performCall gives none when target or action is missing, else the
// action's result (an empty std::any for actions that return nothing).

#include <any>
#include <functional>
#include <optional>
#include <type_traits>

class NXTargetAction {
public:
    using Action = std::function<std::any(const std::any& argument)>;

    NXTargetAction() = default; // empty
    NXTargetAction(const void* target, Action action) { setTarget(target, std::move(action)); }
    NXTargetAction(const void* target, Action action, std::any argument)
    {
        setTarget(target, std::move(action), std::move(argument));
    }
    ~NXTargetAction() { dismiss(); }

    // An action calling a member function of the target, with no argument or with the
    // std::any argument.
    template <class T, class R>
    static NXTargetAction make(T* target, R (T::*method)())
    {
        return NXTargetAction(
            target, [target, method](const std::any&) { return Invoke([&] { return (target->*method)(); }); });
    }
    template <class T, class R>
    static NXTargetAction make(T* target, R (T::*method)(const std::any&))
    {
        return NXTargetAction(
            target, [target, method](const std::any& a) { return Invoke([&] { return (target->*method)(a); }); });
    }

    void setTarget(const void* target, Action action)
    {
        target_ = target;
        action_ = std::move(action);
        hasArgument_ = false;
    }
    void setTarget(const void* target, Action action, std::any argument)
    {
        target_ = target;
        action_ = std::move(action);
        argument_ = std::move(argument);
        hasArgument_ = true;
    }

    std::optional<std::any> performCall() const
    {
        if (target_ == nullptr || !action_)
            return std::nullopt;
        return action_(hasArgument_ ? argument_ : std::any());
    }
    std::optional<std::any> performCallWithObject(const std::any& object) const
    {
        if (target_ == nullptr || !action_)
            return std::nullopt;
        return action_(object);
    }

    // Releases the argument.
    void dismiss()
    {
        argument_.reset();
        hasArgument_ = false;
    }

    const void* target() const { return target_; }
    void setTarget(const void* target) { target_ = target; }
    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }
    const std::any& argument() const { return argument_; }
    void setArgument(std::any argument) { argument_ = std::move(argument); }
    bool hasArgument() const { return hasArgument_; }

private:
    template <class F>
    static std::any Invoke(F&& f)
    {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            return {};
        } else {
            return std::any(f());
        }
    }

    const void* target_ = nullptr;
    Action action_;
    std::any argument_;
    bool hasArgument_ = false;
};
