#include "Platform/UI/Animation/Transition.h"

#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Puts `to` in `from`'s place and a picture of `from` just above it; none without a parent
// or a new view.
std::shared_ptr<ImageView> replaceUnderPicture(const View::Ptr& from, const View::Ptr& to)
{
    auto parent = from ? from->superview() : nullptr;
    if (!parent || !to)
        return nullptr;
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
    return ghost;
}

} // namespace

void Transition::crossDissolve(const View::Ptr& from, const View::Ptr& to, double seconds, Completion completion)
{
    const auto ghost = replaceUnderPicture(from, to);
    if (!ghost) {
        if (completion)
            completion(false);
        return;
    }
    Animator::animate(
        seconds, [&] { ghost->setAlpha(0.0f); },
        [ghost, completion](bool finished) {
            ghost->removeFromSuperview();
            if (completion)
                completion(finished);
        },
        AnimationCurve::EaseInOut);
}

AffineTransform Transition::edgeOn(FlipSide side)
{
    // No width left, and a lean: the edge the turn starts from comes up on that side.
    return {0, side == FlipSide::Left ? 0.25f : -0.25f, 0, 1, 0, 0};
}

void Transition::flip(const View::Ptr& from, const View::Ptr& to, FlipSide side, double seconds, Completion completion)
{
    const AffineTransform kept = to ? to->transform() : AffineTransform{};
    const auto ghost = replaceUnderPicture(from, to);
    if (!ghost) {
        if (completion)
            completion(false);
        return;
    }
    const double half = seconds / 2;
    const AffineTransform edge = ghost->transform().concat(edgeOn(side));
    Animator::animate(
        half, [&] { ghost->setTransform(edge); }, [ghost](bool) { ghost->removeFromSuperview(); },
        AnimationCurve::EaseIn);
    // The new view is in place and upright in the model at once; it is shown edge-on until
    // the picture above it has turned away, then turning in.
    to->setTransform(kept.concat(edgeOn(side)));
    Animator::animate(
        half, [&] { to->setTransform(kept); },
        [completion](bool finished) {
            if (completion)
                completion(finished);
        },
        AnimationCurve::EaseOut, half);
}

} // namespace Platform::UI
