/*
 * Assembles the mix ring and fades it in and out. The slider, the backdrop and the four segments
 * all get the view's full bounds as their frame, and the arcs are set apart by their angles.
 * initButtons must run before setDelegates and setFxEnabled, which use the controls it creates;
 * make() sees to that.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsMixView.h"

#include "Platform/UI/Views/Animator.h"

#include <algorithm>

using namespace Platform::UI;

std::shared_ptr<TWDrumsMixView> TWDrumsMixView::make(const Rect& frame, Setup setup)
{
    auto view = std::make_shared<TWDrumsMixView>();
    view->setFrame(frame);
    view->initButtons(setup);
    return view;
}

void TWDrumsMixView::initButtons(Setup setup)
{
    if (setup.fourInchOrPad) {
        Rect moved = frame();
        moved.origin.y += kFourInchDrop;
        setFrame(moved);
    }
    fxSlider_ = TWDrumsFxSlider::make(bounds(), setup.fourInchOrPad);
    addSubview(fxSlider_);

    const auto radii = TWArcButton::ringRadii(setup.fourInchOrPad);
    // The setters come before applyChanges, so it works with the final arc, scale and device flag.
    auto place = [&](const std::shared_ptr<TWMixButton>& button, float start, float size, int tag) {
        button->setArc(start, size, radii.inner, radii.outer);
        button->setScreenScale(setup.screenScale);
        button->setFourInchOrPad(setup.fourInchOrPad);
        button->setTag(tag);
        button->applyChanges();
        addSubview(button);
    };
    background_ = TWArcButton::make<TWMixButton>(bounds());
    place(background_, kBackdropStart, kBackdropDegrees, -1);
    background_->setUserInteractionEnabled(false);
    // The slider was added before the backdrop and would lie beneath it. The segments are added
    // later and so end up above both.
    bringSubviewToFront(fxSlider_);

    soloButton_ = TWArcButton::make<TWMixSoloButton>(bounds());
    place(soloButton_, soloButton_->arcStartDegrees(), TWMixButton::kSegmentDegrees, kSoloTag);
    exportButton_ = TWArcButton::make<TWMixExportButton>(bounds());
    place(exportButton_, exportButton_->arcStartDegrees(), TWMixButton::kSegmentDegrees, kExportTag);
    // Built directly because its constructor takes the tablet flag, so the frame has to be set
    // here.
    fxButton_ = std::make_shared<TWMixFxButton>(setup.pad);
    fxButton_->setFrame(bounds());
    fxButton_->addSubview(fxButton_->rotatedLabel());
    place(fxButton_, fxButton_->arcStartDegrees(), TWMixButton::kSegmentDegrees, kFxTag);
    muteButton_ = TWArcButton::make<TWMixMuteButton>(bounds());
    place(muteButton_, muteButton_->arcStartDegrees(), TWMixButton::kSegmentDegrees, kMuteTag);
}

void TWDrumsMixView::setDelegates(const std::shared_ptr<TWArcButtonDelegate>& buttons,
                                  const std::shared_ptr<TWArcSliderDelegate>& slider)
{
    // The casts give the list one element type for four different classes. The backdrop is left
    // out, as it takes no touches.
    for (const auto& button :
         {std::static_pointer_cast<TWMixButton>(soloButton_), std::static_pointer_cast<TWMixButton>(muteButton_),
          std::static_pointer_cast<TWMixButton>(fxButton_), std::static_pointer_cast<TWMixButton>(exportButton_)})
        button->setDelegate(buttons);
    fxSlider_->setDelegate(slider);
}

void TWDrumsMixView::appearOnView(const View::Ptr& view, bool animated)
{
    setHidden(false);
    // Keeps the view alive while removeFromSuperview drops the holder's reference.
    auto self = std::static_pointer_cast<View>(shared_from_this());
    if (auto holder = view ? view->superview() : nullptr) {
        // Leaves the holder before the position is looked up, since a later removal could shift
        // it. With view at index 1 among the remaining siblings, this one goes in at 2, directly
        // above it.
        removeFromSuperview();
        const auto& siblings = holder->subviews();
        const auto below = std::find(siblings.begin(), siblings.end(), view);
        holder->insertSubview(self, static_cast<std::size_t>(below - siblings.begin()) + 1);
    }
    // Without animation the alpha is already 1, so the fade below has nothing to change.
    setAlpha(animated ? 0.0f : 1.0f);
    Animator::animate(kFadeSeconds, [this] { setAlpha(1); });
}

void TWDrumsMixView::disappear()
{
    auto self = std::static_pointer_cast<View>(shared_from_this());
    Animator::animate(
        kFadeSeconds, [this] { setAlpha(0); },
        [self](bool) {
            // Waits for the fade to finish, since hiding at once would cut it off.
            self->setHidden(true);
            if (auto holder = self->superview())
                holder->sendSubviewToBack(self);
        });
}

void TWDrumsMixView::setFxEnabled(bool enabled)
{
    // The selection returns to 0 on enabling as well as on disabling.
    fxButton_->setSelectedFx(0);
    fxButton_->setUserInteractionEnabled(enabled);
}
