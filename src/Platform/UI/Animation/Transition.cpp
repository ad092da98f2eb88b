#include "Platform/UI/Animation/Transition.h"

#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

void Transition::crossDissolve(const View::Ptr& from, const View::Ptr& to, double seconds, Completion completion)
{
    auto parent = from ? from->superview() : nullptr;
    if (!parent || !to) {
        if (completion)
            completion(false);
        return;
    }
    const float scale = parent->window() ? parent->window()->profile().scale() : 1.0f;
    const auto& siblings = parent->subviews();
    const auto index = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), from) - siblings.begin());

    auto ghost = std::make_shared<ImageView>();
    ghost->setImage(Renderer::snapshot(*from, scale));
    ghost->setBounds(from->bounds());
    ghost->setCenter(from->center());
    ghost->setTransform(from->transform());

    parent->insertSubview(to, index);
    from->removeFromSuperview();
    parent->insertSubview(ghost, index + 1);
    Animator::animate(
        seconds, [&] { ghost->setAlpha(0.0f); },
        [ghost, completion](bool finished) {
            ghost->removeFromSuperview();
            if (completion)
                completion(finished);
        },
        AnimationCurve::EaseInOut);
}

} // namespace Platform::UI
