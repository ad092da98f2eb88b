/*
 * Turns property changes made inside an animate() block into timed animations. animate() puts a
 * group on a stack and runs the changes; propertyChanged adds an animation to the innermost group,
 * and tick moves the shown values on until each reaches its end. A group's completion runs once
 * its count of pending animations falls to zero.
 */
#include "Platform/UI/Views/Animator.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Views/View.h"

#include <algorithm>

namespace Platform::UI {

// Shared by the animations of one animate() call, which keep it alive after that call returns.
struct Animator::Group {
    double seconds, delay;
    AnimationCurve curve;
    Completion completion;
    int pending = 0;
    // Turns false when a newer animation takes over one of the group's properties.
    bool finished = true;
};

namespace {
// The animate() calls in progress on the main thread, innermost last.
std::vector<std::shared_ptr<void>> gCapturing;
} // namespace

void Animator::animate(double seconds, const std::function<void()>& changes, Completion completion,
                       AnimationCurve curve, double delaySeconds)
{
    auto group = std::make_shared<Group>();
    group->seconds = std::max(0.0, seconds);
    group->delay = std::max(0.0, delaySeconds);
    group->curve = curve;
    group->completion = std::move(completion);
    // Without this hold, changing one property twice in a block would replace the group's only
    // animation, bring the count to zero and run the completion while the changes still run.
    group->pending = 1; // held while the changes run
    gCapturing.push_back(group);
    if (changes)
        changes();
    gCapturing.pop_back();
    if (--group->pending == 0 && group->completion) {
        // Nothing moves: the completion still comes after the changes, as it would at the end.
        RunLoop::main().performAfter(0.0, [group] { group->completion(group->finished); });
    }
}

Animator::Animator() : link_([this](double now) { tick(now); }) {}
Animator::~Animator() = default;

bool Animator::propertyChanged(View& view, AnimatedProperty property, const AnimatedValue& shown,
                               const AnimatedValue& to)
{
    if (gCapturing.empty())
        return false;
    auto group = std::static_pointer_cast<Group>(gCapturing.back());
    // No duration means no animation; this also keeps tick from dividing by zero.
    if (group->seconds <= 0)
        return false;
    const auto self = std::static_pointer_cast<View>(view.shared_from_this());
    // A property already moving starts again from where it is shown.
    for (auto it = animations_.begin(); it != animations_.end(); ++it) {
        if (it->view.lock() == self && it->property == property) {
            // Copied first, because erasing the entry may drop the last other reference to the
            // group.
            auto replaced = it->group;
            animations_.erase(it);
            replaced->finished = false;
            if (--replaced->pending == 0)
                finish(replaced, false);
            break;
        }
    }
    ++group->pending;
    animations_.push_back(
        {self, property, shown, to, RunLoop::main().now() + group->delay, group->seconds, group->curve, group});
    // Holds the starting value on show through any delay, while tick clamps the progress to 0.
    view.setPresented(property, shown);
    if (!link_.isRunning())
        link_.start();
    return true;
}

void Animator::finish(const std::shared_ptr<Group>& group, bool finished)
{
    if (group->completion) {
        // Moved out before the call, so it cannot run twice.
        auto completion = std::move(group->completion);
        group->completion = nullptr;
        completion(finished);
    }
}

void Animator::tick(double now)
{
    std::vector<std::shared_ptr<Group>> done;
    for (auto it = animations_.begin(); it != animations_.end();) {
        auto view = it->view.lock();
        const float t = static_cast<float>(std::clamp((now - it->start) / it->seconds, 0.0, 1.0));
        if (view) {
            if (t >= 1.0f)
                view->clearPresented(it->property);
            else
                view->setPresented(it->property, interpolate(it->from, it->to, applyCurve(it->curve, t)));
        }
        // An animation whose view is gone counts as ended, so its group can still complete.
        if (!view || t >= 1.0f) {
            if (--it->group->pending == 0)
                done.push_back(it->group);
            it = animations_.erase(it);
        } else {
            ++it;
        }
    }
    // Stopped before the completions run, so that one which starts a new animation can start the
    // link again. They wait until the loop is over because they may change animations_.
    if (animations_.empty())
        link_.stop();
    for (const auto& group : done)
        finish(group, group->finished);
}

} // namespace Platform::UI
