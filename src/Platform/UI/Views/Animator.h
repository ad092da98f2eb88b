#pragma once
// Model-first animation. Changes made to views inside animate() are in the model at once
// (reading a property gives its new value), while the screen shows each changed property
// moving from what it showed to the new value over the animation's time. A property
// changed again while it moves starts from where it is shown. The completion runs once,
// after the last of its animations ends (finished false when one was replaced).
//
// Each window drives the animations of its views on a display link; a view outside any
// window changes at once.

#include "Platform/UI/Views/AnimatedValue.h"
#include "Platform/UI/Views/DisplayLink.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::UI {

class View;

class Animator {
public:
    using Completion = std::function<void(bool finished)>;

    static void animate(double seconds, const std::function<void()>& changes, Completion completion = {},
                        AnimationCurve curve = AnimationCurve::EaseInOut, double delaySeconds = 0);

    Animator();
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // From a view's setter: inside animate(), the change is shown moving; true when it is.
    bool propertyChanged(View& view, AnimatedProperty property, const AnimatedValue& shown, const AnimatedValue& to);
    std::size_t running() const { return animations_.size(); }

private:
    struct Group;
    struct Animation {
        std::weak_ptr<View> view;
        AnimatedProperty property;
        AnimatedValue from, to;
        double start, seconds;
        AnimationCurve curve;
        std::shared_ptr<Group> group;
    };
    void tick(double now);
    static void finish(const std::shared_ptr<Group>& group, bool finished);

    std::vector<Animation> animations_;
    DisplayLink link_;
};

} // namespace Platform::UI
