// The phone's re-layout of the transport bar: on rotation, once the rotation ends, and while
// the channel strip's flap opens or closes on a 4-inch landscape screen.

#include "Application/Sources/Daw/Gui/Transport/TransportPhoneLayout.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Views/Animator.h"

#include <string>
#include <vector>

using Platform::UI::Rect;
using TransportPhoneLayout::Element;

namespace {

// The metronome answers with two views that share one frame, and its button comes first because
// setImages takes the front view of the list. An outlet that was not connected gives a null entry,
// which place passes over.
std::vector<Platform::UI::View*> viewsOf(TransportViewController& bar, Element element)
{
    switch (element) {
    case Element::Record: return {bar.recordButton.get()};
    case Element::Play: return {bar.playButton.get()};
    case Element::Rewind: return {bar.rewindButton.get()};
    case Element::Metronome: return {bar.metronomeButton.get(), bar.metronomeImage.get()};
    case Element::Grid: return {bar.gridButton.get()};
    case Element::Undo: return {bar.undoButton.get()};
    case Element::Redo: return {bar.redoButton.get()};
    }
    return {};
}

void place(TransportViewController& bar, Element element, const Rect& frame)
{
    for (auto* view : viewsOf(bar, element))
        if (view)
            view->setFrame(frame);
}

void setImages(TransportViewController& bar, Element element, const char* stem)
{
    // A null stem in the placement table means that the element keeps its present images.
    if (!stem)
        return;
    // The cast of a null outlet gives null as well, so this one test covers both a missing view
    // and one that is not a button.
    auto* button = dynamic_cast<Platform::UI::Button*>(viewsOf(bar, element).front());
    if (!button)
        return;
    button->setImage(UXImageCache::imageNamed(std::string(stem) + "Off"), Platform::UI::kStateNormal);
    button->setImage(UXImageCache::imageNamed(std::string(stem) + "On"), Platform::UI::kStateHighlighted);
}

} // namespace

void TransportViewController::willRotateToInterfaceOrientation(Platform::UI::InterfaceOrientation to, double seconds)
{
    if (tablet_)
        return;
    const bool landscape = Platform::UI::isLandscape(to);
    // Set before the animation starts, so that a flap offset or a content size asked for while the
    // bar turns already follows the new orientation.
    landscape_ = landscape;
    // The completion runs later and may outlive the bar, so it holds a weak pointer and does
    // nothing once the bar is gone.
    const std::weak_ptr<TransportViewController> weak = self();
    Platform::UI::Animator::animate(
        seconds, [this, landscape] { layoutForOrientation(landscape); },
        [weak, landscape](bool) {
            if (const auto me = weak.lock())
                me->finishRotation(landscape);
        });
}

void TransportViewController::layoutForOrientation(bool landscape)
{
    for (const auto& p : TransportPhoneLayout::kPlacements) {
        place(*this, p.element, landscape ? p.landscape : p.portrait);
        setImages(*this, p.element, landscape ? p.landscapeImages : p.portraitImages);
    }
}

void TransportViewController::finishRotation(bool landscape)
{
    if (!isViewLoaded())
        return;
    const float width = view()->frame().width();
    if (scrollView) {
        if (!landscape)
            scrollView->setFrame({0, 0, 320, 80});
        else
            scrollView->setFrame({0, 0, fourInch_ ? 568.0f : width, 46});
    }
    // A second pass over the frames layoutForOrientation has set, so it must follow them. It moves
    // the elements listed for the wide screen and leaves their images alone.
    if (landscape && width == TransportPhoneLayout::kWideWidth)
        for (const auto& p : TransportPhoneLayout::kWideLandscape)
            place(*this, p.element, p.frame);
    updateScrollViewContentSize();
}

// In portrait the content is as wide as the 320-point frame, so nothing scrolls sideways. It reads
// landscape_, not the view's size, and so depends on the rotation having set it.
void TransportViewController::updateScrollViewContentSize()
{
    if (!scrollView || !isViewLoaded())
        return;
    if (landscape_)
        scrollView->setContentSize({fourInch_ ? 488.0f : 480.0f, 46});
    else
        scrollView->setContentSize({320, view()->frame().height()});
}

void TransportViewController::updateButtonsPositionsToOffset(float offset)
{
    // The flap shifts the buttons on a 4-inch phone in landscape; elsewhere the frames of the last
    // rotation stay.
    if (tablet_ || !fourInch_ || !landscape_)
        return;
    for (const auto& p : TransportPhoneLayout::offsetPlacements(offset))
        place(*this, p.element, p.frame);
}
